/*
 * Prints the two-sided request form for a cervical smear exam. The window looks up the names for
 * the unit, patient and laboratory codes; BtnImprimirClick then reads the patient's row, warns
 * about or stops on missing data, and copies what it found into the members of a report object.
 * That object draws the fixed text and the empty named fields when it is built, and Frente and
 * Verso fill those fields by name just before rendering. The members must therefore be set before
 * either is called. Many missing values are printed as underscores, to be filled in by hand.
 */
#include "UExameCitopatologico.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "LocalSettings.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UExamesPesquisa.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPreventivoSQL.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmExameCitopatologico);

namespace {
// The literals hold accented letters, so they are decoded as UTF-8; QLatin1String would garble
// them.
QString S(const char* t) { return QString::fromUtf8(t); }
QString linha(int n) { return QString(n, QLatin1Char('_')); }

// Lines of printed text, one below the other, each answer with a box to tick.
struct Escrita {
    // b is the band that receives the labels and y the top of the next line. The methods share a
    // line width of 190, so a change of page width touches them all.
    TReportBand& b;
    qreal y;
    // Takes 5.8 of height in all: 1 of space above and 4.8 for the line itself.
    void titulo(const char* t)
    {
        y += 1;
        b.AddLabel(0, y, 190, 4.5, S(t)).bold().size(8);
        y += 4.8;
    }
    void texto(const char* t, qreal x = 0)
    {
        b.AddLabel(x, y, 190 - x, 4, S(t));
        y += 4;
    }
    // Sets the options side by side and starts a new line when the next one would pass 190. The
    // width is an estimate from the number of characters: "Sim" gets 8 + 3 x 1.55 = 12.65, so from
    // a start at 4 the next option begins at 18.65.
    void opcoes(std::initializer_list<const char*> itens, qreal x = 4)
    {
        qreal cx = x;
        for (const char* i : itens) {
            // Counted on the decoded text, where an accented letter is one character and not two
            // bytes. The cap of 186 lets even the longest option fit from the default start, since
            // 4 + 186 is exactly 190.
            const qreal w = std::min<qreal>(186, 8 + QString::fromUtf8(i).size() * 1.55);
            if (cx + w > 190) {
                cx = x;
                y += 4;
            }
            b.AddLabel(cx, y, w, 4, S("( ) ") + S(i));
            cx += w + 2;
        }
        // The loop moves down only on a wrap, so the last line is closed here.
        y += 4;
    }
    // Prints a bold caption and, to its right, an empty label under the given name for the
    // BeforePrint methods to fill. It does not move y, so several fields can share a line; the
    // caller adds the height when the line is complete.
    void campo(qreal x, qreal w, const QString& rotulo, const QString& nome, qreal wr = 0)
    {
        // Without a given width the caption's is estimated from its length: "UF:" gets 3 x 1.6 + 2
        // = 6.8, and the value has the rest of w.
        if (wr <= 0) wr = rotulo.size() * 1.6 + 2;
        b.AddLabel(x, y, wr, 4, rotulo).bold();
        b.AddLabel(x + wr, y, w - wr, 4, QString()).named(nome);
    }
};
} // namespace

// ---------------------------------------------------------------- the two pages

QString TFrmRelExameCitopatologico::FormataCPF(const QString& cpf)
{
    // The number is cut by position and not checked: 12345678901 becomes 123.456.789-01. It has to
    // come without punctuation, and a short one keeps its separators because mid past the end
    // gives an empty piece.
    const QString c = cpf.trimmed();
    if (c.isEmpty()) return QString();
    return c.mid(0, 3) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('-') + c.mid(9, 2);
}

// Splits fourteen digits as 2, 3, 3, 4 and 2: 12345678000195 becomes 12.345.678/0001-95. Blank
// input gives an empty text, which lets OuLinha put a line in its place.
QString TFrmRelExameCitopatologico::FormataCNPJ(const QString& cnpj)
{
    const QString c = cnpj.trimmed();
    if (c.isEmpty()) return QString();
    return c.mid(0, 2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) + QLatin1Char('/') + c.mid(8, 4) + QLatin1Char('-')
           + c.mid(12, 2);
}

// A value made of spaces counts as empty; any other is returned as it is. tamanho is the number of
// underscores, not a limit on the value.
QString TFrmRelExameCitopatologico::OuLinha(const QString& valor, int tamanho)
{
    return valor.trimmed().isEmpty() ? linha(tamanho) : valor;
}

// Lays out both pages without patient data. The names given to campo are the link to the
// BeforePrint methods, so a name changed here has to change there too.
TFrmRelExameCitopatologico::TFrmRelExameCitopatologico()
{
    // front
    QuickRep1.Caption = S("Requisição de Exame Citopatológico - Colo do Útero");
    QuickRep1.Page.setMargins(8);
    QuickRep1.Font.Size = 7;
    TReportBand& f = QuickRep1.TitleBand(277);
    const TBrasaoSessao brasao = BrasaoSessao();
    // Without a picture its space stays free, since the headings start at 16 in either case.
    if (!brasao.Figura.isNull()) f.AddPicture(0, 0, 14, 14, brasao.Figura);
    f.AddLabel(16, 0, 120, 5, brasao.Municipio).bold().size(9);
    f.AddLabel(16, 5, 174, 5, S("REQUISIÇÃO DE EXAME CITOPATOLÓGICO - COLO DO ÚTERO")).bold().size(10);
    f.AddLabel(16, 10, 174, 4, S("Viva Mulher - Programa Nacional de Controle do Câncer do Colo do Útero e de Mama"));
    f.AddLabel(16, 14, 174, 4, S("Secretaria Municipal de Saúde - Sistema Único de Saúde"));
    // Starts just below the heading, whose last line ends at 14 + 4 = 18.
    Escrita e{f, 19};
    e.campo(0, 120, S("Unidade de Saúde:"), QStringLiteral("qrlUnidade"));
    e.campo(120, 70, S("Código da Unidade de Saúde:"), QStringLiteral("qrlCNES"));
    // campo leaves y alone, so each finished row of fields adds its own height of 4.
    e.y += 4;
    e.campo(0, 120, S("Município:"), QStringLiteral("qrlMunicipioUnidade"));
    e.campo(120, 70, QStringLiteral("UF:"), QStringLiteral("qrlUFUnidade"));
    e.y += 4;
    e.titulo("INFORMAÇÕES PESSOAIS");
    e.campo(0, 95, S("Cartão SUS:"), QStringLiteral("qrlCartaoSUS"));
    e.campo(95, 95, S("Código do Paciente:"), QStringLiteral("qrlCodigo"));
    e.y += 4;
    e.campo(0, 190, S("Nome Completo da Mulher:"), QStringLiteral("qrlNome"));
    e.y += 4;
    e.campo(0, 190, S("Nome Completo da Mãe:"), QStringLiteral("qrlMae"));
    e.y += 4;
    e.campo(0, 60, QStringLiteral("Identidade:"), QStringLiteral("qrlIdentidade"));
    e.campo(60, 65, S("Órgão Emissor:"), QStringLiteral("qrlOrgao"));
    e.campo(125, 25, QStringLiteral("UF:"), QStringLiteral("qrlUFIdentidade"));
    e.y += 4;
    e.campo(0, 70, QStringLiteral("CNPJ (CPF):"), QStringLiteral("qrlCPF"));
    e.campo(70, 65, QStringLiteral("Data de Nascimento:"), QStringLiteral("qrlNascimento"));
    e.campo(135, 55, QStringLiteral("Idade:"), QStringLiteral("qrlIdade"));
    e.y += 4;
    e.campo(0, 190, QStringLiteral("Escolaridade:"), QStringLiteral("qrlEscolaridade"));
    e.y += 4;
    // These boxes are for ticking by hand; the schooling from the record is printed as text in
    // qrlEscolaridade above them.
    e.opcoes({"Analfabeta", "1º Grau Imcompleto", "1º Grau Completo", "2º Grau Completo", "3º Grau Completo"});
    e.titulo("Dados Residenciais");
    e.campo(0, 130, QStringLiteral("Logradouro:"), QStringLiteral("qrlLogradouro"));
    e.campo(130, 60, S("Número:"), QStringLiteral("qrlNumero"));
    e.y += 4;
    e.campo(0, 95, QStringLiteral("Complemento:"), QStringLiteral("qrlComplemento"));
    e.campo(95, 95, QStringLiteral("Bairro:"), QStringLiteral("qrlBairro"));
    e.y += 4;
    e.campo(0, 95, S("Município:"), QStringLiteral("qrlMunicipio"));
    e.campo(95, 30, QStringLiteral("UF:"), QStringLiteral("qrlUF"));
    e.campo(125, 65, QStringLiteral("CEP:"), QStringLiteral("qrlCEP"));
    e.y += 4;
    e.campo(0, 95, QStringLiteral("Telefone:"), QStringLiteral("qrlTelefone"));
    e.campo(95, 95, S("Nro. da Lâmina:"), QStringLiteral("qrlLamina"));
    e.y += 4;
    e.campo(0, 190, S("Observações:"), QStringLiteral("qrlObservacoes"));
    f.FindItem(QStringLiteral("qrlObservacoes"))->memo(false);
    // The notes get twice the usual height, and y moves on by 8 to match. Both numbers have to
    // change together, or the next title would print over the notes.
    f.FindItem(QStringLiteral("qrlObservacoes"))->H = 8;
    e.y += 8;
    e.titulo("DADOS DA ANAMNESE");
    e.texto("1. Motivo do exame");
    e.opcoes({"Rastreamento", "Repetição (exame alterado ASCUS/Baixo grau)", "Seguimento (pós diagnóstico colposcópico/tratamento)"});
    e.texto("2. Fez o exame preventivo (Papanicolau) alguma vez ?");
    e.opcoes({"Sim. Quando Fez o último exame ?", "Ano", "Não", "Não sabe"});
    // Questions 3 to 7 take the same three answers, so one loop prints them all.
    for (const char* q : {"3. Usa DIU ?", "4. Está Grávida ?", "5. Usa Pílula Anticoncepcional ?",
                          "6. Usa hormônio / remédio para tratar a menopausa ?", "7. Já fez tratamento por radioterapia ?"}) {
        e.texto(q);
        e.opcoes({"Sim", "Não", "Não sabe"});
    }
    e.texto("8. Data da última menstruação / regra:  ____/____/______");
    e.opcoes({"Não sabe / Não lembra"});
    e.texto("9. Tem ou teve algum sangramento após relações sexuais ?");
    // A note to the question above, indented and without a box.
    e.texto("(não considera primeira relação sexual na vida)", 4);
    e.opcoes({"Sim", "Não / Não sabe / Não lembra"});
    e.texto("10. Tem ou teve algum sangramento após a menopausa ?");
    e.texto("(não considerar o(s) sangramento(s) na vigência de reposição hormonal)", 4);
    e.opcoes({"Sim", "Não / Não sabe / Não lembra / Não está na menopausa"});
    e.titulo("EXAME CLÍNICO");
    e.texto("11. Inspeção do colo");
    e.opcoes({"Normal", "Ausente (Anomalias congênitas ou retirado cirurgicamente)", "Alterado", "Colo não visualizado"});
    e.texto("12. Sinais sugestivos de doenças sexualmente transmissíveis ?");
    e.opcoes({"Sim", "Não"});
    e.y += 2;
    e.texto("Data da Coleta  ____/____/______          Responsável  ________________________________________");
    e.y += 2;
    f.AddLabel(0, e.y, 190, 8, S("ATENÇÃO: Não serão processados os exames que não tiverem o nome, idade, endereço e nome da mãe da paciente preenchidos."))
        .bold()
        .memo(false);

    // back
    QuickRep2.Caption = S("Requisição de Exame Citopatológico - Colo De Útero");
    QuickRep2.Page.setMargins(8);
    QuickRep2.Font.Size = 7;
    // The back has no heading, so its writing starts at 0.
    TReportBand& v = QuickRep2.TitleBand(277);
    Escrita t{v, 0};
    t.titulo("IDENTIFICAÇÃO DO LABORATÓRIO");
    t.campo(0, 80, S("CNPJ do Laboratório:"), QStringLiteral("qrlCNPJLab"));
    t.campo(80, 110, S("Nome do Laboratório:"), QStringLiteral("qrlNomeLab"));
    t.y += 4;
    t.texto("Número do Exame  ____________________          Recebido em:  ____/____/______");
    t.titulo("RESULTADO DO EXAME CITOPATOLÓGICO - COLO DO ÚTERO");
    t.titulo("AVALIAÇÃO PRÉ-ANALÍTICA");
    t.texto("AMOSTRA REJEITADA POR:");
    t.opcoes({"Ausência ou erro na identificação da lâmina, frasco ou formulário", "Lâmina danificada ou ausente",
              "Causas alheias ou laboratório; especificar:", "Outras causa; especificar:"});
    t.titulo("ADEQUABILIDADE DO MATERIAL");
    t.opcoes({"Satisfatório", "Insatisfatória para avaliação oncotica devido a:"});
    // The start at 8 instead of 4 places these reasons under the unsatisfactory answer above.
    t.opcoes({"Material acelular ou hipocelular em menos de 10% do esfregaço", "Sangue em mais de 75% do esfregaço",
              "Piocitos em mais de 75% do esfregaço", "Artefatos de dessecamento em mais de 75% do esfregaço",
              "Contaminantes externos em mais de 75% do esfregaço", "Intensa superposição celular em mais de 75% do esfregaço",
              "Outros, especificar"},
             8);
    t.titulo("EPITÉLIOS REPRESENTADOS NA AMOSTRA");
    t.opcoes({"Escamoso", "Glandular", "Metaplásico"});
    t.titulo("DIAGNÓSTICO DESCRITIVO");
    t.texto("DENTRO DOS LIMITES DA NORMALIDADE NO MATERIAL EXAMINADO?");
    t.opcoes({"Sim", "Não"});
    t.texto("ALTERAÇÕES CELULARES BENIGNAS REATIVAS OU REPARATIVAS");
    t.opcoes({"Inflamação", "Metaplasia escamosa imatura", "Reparação", "Atrofia com inflamação", "Radiação", "Outros; especificar:"});
    t.texto("CÉLULAS ATÍPICAS DE SIGNIFICADO INDETERMINADO");
    // Each of the three cell kinds gets the same pair of answers, indented one step further than
    // its name.
    for (const char* q : {"Escamosa", "Glandulares", "De origem indefinida"}) {
        t.texto(q, 4);
        t.opcoes({"Possivelmente não neoplásticas", "Não se pode afastar lesão de alto grau"}, 8);
    }
    t.texto("MICROBIOLOGIA");
    t.opcoes({"Lactobacilus sp", "Cocos", "Sugestivo de Chlamydia sp", "Actinomyces sp", "Candida sp", "Trichomonas vaginalis",
              "Efeito citopático compativél com virus do grupo Herpes", "Bacilos supracitoplasmático (sugestivos de Gardnerella/Mobiluncus)",
              "Outros bacilos", "Outros; especificar:"});
    t.texto("ATIPIAS EM CELULAS ESCAMOSAS");
    t.opcoes({"Lesão intra-epitelial de baixo grau (compreendendo efeito"});
    // Second half of the option above, printed as plain text so that it gets no box of its own.
    t.texto("citopático pelo HPV e neoplasia intra-epitélial cervical grau I)", 8);
    t.opcoes({"Lesão intra-epitelial de alto grau (compreendendo neoplasias intra epiteliais cervicais grau II e III)",
              "Lesão intra-epitelial de alto grau, não podendo excluir micro-invasão", "Carcinoma epidermóide invasor"});
    t.texto("ATIPIAS EM CÉLULAS GLANDULARES");
    t.opcoes({"Adenocarcinoma \"in situ\"", "Adenocarcinoma invasor:", "Cervical", "Endometrial", "Sem outras espicificações"});
    t.texto("OUTRAS NEOPLASIAS MALIGNAS:  ______________________________________________");
    t.texto("PRESENÇA DE CÉLULAS ENDOMETRIAIS (NA PÓS-");
    t.texto("MENOPAUSA OU ACIMA DE 40 ANOS, FORA DO PERÍODO MENSTRUAL)", 4);
    t.texto("Observações Gerais:  ____________________________________________________________________________");
    t.y += 4;
    t.texto("Responsável pelo resultado  ______________________________     Data de liberação  ____/____/______     CNPJ (CPF)  ______________________");
}

// Copies the data members into the named labels of the front. Each call sets the texts again, so
// the page follows the members as they are when Frente is called.
void TFrmRelExameCitopatologico::QuickRep1BeforePrint()
{
    // A name that is not on the page is passed over silently, so a mistyped one shows up only as a
    // field that stays empty.
    auto poe = [this](const char* nome, const QString& texto) {
        if (TReportItem* i = QuickRep1.FindItem(QLatin1String(nome))) i->Text = texto;
    };
    // A column missing from the map gives an empty text, which OuLinha then turns into a line.
    auto v = [this](const char* campo) { return sdsImpressao.value(QLatin1String(campo)).toString(); };
    poe("qrlUnidade", sdsUnidade.value(QStringLiteral("RAZAO")).toString());
    // The number passed after the value is how many underscores stand in for an empty one, here
    // 17.
    poe("qrlCNES", OuLinha(sdsUnidade.value(QStringLiteral("CODCNES")).toString(), 17));
    poe("qrlMunicipioUnidade", Municipio);
    poe("qrlUFUnidade", UF);
    poe("qrlCartaoSUS", OuLinha(v("NSUS"), 16));
    poe("qrlCodigo", v("CODI_PACIENTES"));
    poe("qrlNome", v("NOME_PACIENTES"));
    poe("qrlMae", v("NMAE_PACIENTES"));
    poe("qrlIdentidade", OuLinha(v("RGID_PACIENTES"), 18));
    poe("qrlOrgao", OrgaoEmissor);
    poe("qrlUFIdentidade", OuLinha(v("RGID_UEFE"), 5));
    const QString cpf = FormataCPF(v("CPF"));
    poe("qrlCPF", cpf.isEmpty() || cpf == QLatin1String("-") ? linha(21) : cpf);
    poe("qrlNascimento", TFuncaoGeral::FormataData(sdsImpressao.value(QStringLiteral("NASC_PACIENTES")).toDate()));
    poe("qrlIdade", v("IDADE"));
    poe("qrlEscolaridade", Escolaridade);
    poe("qrlLogradouro", v("NOME_RUAS"));
    poe("qrlNumero", v("NUME_PACIENTES"));
    poe("qrlComplemento", OuLinha(v("COMP_PACIENTES"), 17));
    poe("qrlBairro", v("NOME_BAIRROS"));
    poe("qrlMunicipio", v("NOME_CIDADES"));
    poe("qrlUF", v("UF"));
    const QString cep = v("CEP");
    // The query puts a hyphen between the two parts of the postal code, so a blank code can arrive
    // as a lone hyphen and has to count as empty too.
    poe("qrlCEP", cep.trimmed().isEmpty() || cep == QLatin1String("-") || cep == QLatin1String(".  --") ? linha(15) : cep);
    poe("qrlTelefone", OuLinha(v("FONE_PACIENTES"), 20));
    // No column is read for the slide number: the field is printed as a line to write on.
    poe("qrlLamina", linha(21));
    const QString obs = v("OBSE_PACIENTES");
    // The notes appear only when the option is on, and the bare text "(Memo)" counts as no notes.
    poe("qrlObservacoes", ImprimeObservacao && obs != QLatin1String("(Memo)") ? obs : QString());
}

// A laboratory is optional: with code 0 both fields become lines. The same happens when a code was
// given but no row was found, because the empty map hands empty texts to OuLinha.
void TFrmRelExameCitopatologico::QuickRep2BeforePrint()
{
    const bool lab = CodLaboratorio != 0;
    // The result of FindItem is used directly, so the constructor must have created both names on
    // the back page.
    QuickRep2.FindItem(QStringLiteral("qrlCNPJLab"))->Text =
        lab ? OuLinha(FormataCNPJ(sdsLaboratorio.value(QStringLiteral("CNPJ_LABORATORIOS")).toString()), 26) : linha(26);
    QuickRep2.FindItem(QStringLiteral("qrlNomeLab"))->Text =
        lab ? OuLinha(sdsLaboratorio.value(QStringLiteral("NOME_LABORATORIOS")).toString(), 49) : linha(49);
}

// The labels must be filled before Render, or the document would show them empty.
std::shared_ptr<TReportDocument> TFrmRelExameCitopatologico::Frente()
{
    QuickRep1BeforePrint();
    return QuickRep1.Render();
}

// The back takes its data from the laboratory members alone, so it does not depend on Frente
// having run.
std::shared_ptr<TReportDocument> TFrmRelExameCitopatologico::Verso()
{
    QuickRep2BeforePrint();
    return QuickRep2.Render();
}

// ---------------------------------------------------------------- window

const char* const TFrmExameCitopatologico::kChaveCnpjObservacoes = "cnpj_imprime_observacoes";

TFrmExameCitopatologico::TFrmExameCitopatologico(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmExameCitopatologico"));
    setWindowTitle(S("Requisição de Exame Citopatológico - Colo de Útero"));
    auto codigo = [this](const char* nome) { return ExamesCampos::Codigo(this, nome, this); };
    auto nome = [this](const char* n) { return ExamesCampos::Leitura(this, n); };
    auto bt = [this](const char* n, const QString& dica) { return ExamesCampos::BotaoPesquisa(this, n, dica); };
    EdtUnidade = codigo("EdtUnidade");
    EdtNomeUnidade = nome("EdtNomeUnidade");
    spbtnPesqUnid = bt("spbtnPesqUnid", QStringLiteral("[F2]-Pesquisa UPS"));
    spbtnCriaUnid = bt("spbtnCriaUnid", QStringLiteral("[F3]-Cadastro de UPS"));
    EdtPaciente = codigo("EdtPaciente");
    EdtNomePaciente = nome("EdtNomePaciente");
    spbtnPesqPac = bt("spbtnPesqPac", QStringLiteral("[F2]-Pesquisa Paciente"));
    spbtnCriaPac = bt("spbtnCriaPac", QStringLiteral("[F3]-Cadastro de Paciente"));
    EdtLaboratorio = codigo("EdtLaboratorio");
    EdtNomeLaboratorio = nome("EdtNomeLaboratorio");
    spbtnPesqLab = bt("spbtnPesqLab", S("[F2]-Pesquisa Laboratório"));
    spbtnCriaLab = bt("spbtnCriaLab", S("[F3]-Cadastro de Laboratório"));
    chkboxImpressao = botao<QCheckBox>(this, "chkboxImpressao", QStringLiteral("Imprime Frente e Verso"));
    chkboxImpressao->setChecked(true);
    // Lets eventFilter see the keys of this box: Enter moves on to the notes box and Esc closes
    // the window.
    chkboxImpressao->installEventFilter(this);
    chkboxObservacao = botao<QCheckBox>(this, "chkboxObservacao", S("Imprime Observações"));
    BtnImprimir = botao<QPushButton>(this, "BtnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int r = 0;
    // The order inside each tuple has to match the names in the binding. The two buttons have the
    // same type, and so do the two fields, so a swap would compile and go unnoticed.
    for (auto [rot, cod, pesq, cria, n] : {std::tuple{"Unidade: ", EdtUnidade, spbtnPesqUnid, spbtnCriaUnid, EdtNomeUnidade},
                                           std::tuple{"Paciente: ", EdtPaciente, spbtnPesqPac, spbtnCriaPac, EdtNomePaciente},
                                           std::tuple{"Laboratório: ", EdtLaboratorio, spbtnPesqLab, spbtnCriaLab, EdtNomeLaboratorio}}) {
        g->addWidget(rotulo(S(rot), cod, this), r, 0);
        // Both buttons show "...": each is announced by what it does.
        const QString oque = S(rot).remove(QLatin1Char(':')).trimmed().toLower();
        // For example "Laboratório: " has become "laboratório", which gives "Pesquisar
        // laboratório" and "Incluir laboratório".
        pesq->setAccessibleName(S("Pesquisar ") + oque);
        cria->setAccessibleName(S("Incluir ") + oque);
        g->addWidget(cod, r, 1);
        g->addWidget(pesq, r, 2);
        g->addWidget(cria, r, 3);
        g->addWidget(n, r++, 4);
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(chkboxImpressao);
    l->addWidget(chkboxObservacao);
    l->addStretch();
    l->addLayout(linhaDeBotoes({BtnImprimir, btnFechar}));

    // editingFinished comes on Enter as well as on leaving the field, so a typed code is looked up
    // either way.
    connect(EdtUnidade, &QLineEdit::editingFinished, this, &TFrmExameCitopatologico::EdtUnidadeExit);
    connect(EdtPaciente, &QLineEdit::editingFinished, this, &TFrmExameCitopatologico::EdtPacienteExit);
    connect(EdtLaboratorio, &QLineEdit::editingFinished, this, &TFrmExameCitopatologico::EdtLaboratorioExit);
    connect(spbtnPesqUnid, &QToolButton::clicked, this, &TFrmExameCitopatologico::spbtnPesqUnidClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TFrmExameCitopatologico::spbtnPesqPacClick);
    connect(spbtnPesqLab, &QToolButton::clicked, this, &TFrmExameCitopatologico::spbtnPesqLabClick);
    // Makes the click handler that opens a form by its name. Only the pointer is kept until the
    // click, so the name has to be a string literal or something else that outlives the window.
    auto abre = [this](const char* nome) {
        return [this, nome] { TFuncaoConfig::AbreForm(QLatin1String(nome), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); };
    };
    connect(spbtnCriaUnid, &QToolButton::clicked, this, abre("frmCadUPS"));
    connect(spbtnCriaPac, &QToolButton::clicked, this, abre("frmCadPac_Simpl"));
    connect(spbtnCriaLab, &QToolButton::clicked, this, abre("frmLaboratorio"));
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmExameCitopatologico::BtnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The child fields are deleted by the QWidget destructor, when this class's own part is already
// gone. A field losing the focus at that point could still emit editingFinished into the exit
// methods, so the connections are cut first.
TFrmExameCitopatologico::~TFrmExameCitopatologico()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

void TFrmExameCitopatologico::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    EdtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    const QString cnpj = TConfigLocal::Value(QLatin1String(kChaveCnpjObservacoes)).trimmed();
    // The notes box starts ticked only where the local setting holds the same CNPJ as PREFEITURA.
    // An empty setting ends the test before the query and leaves the box unticked; the user can
    // change it either way.
    chkboxObservacao->setChecked(
        !cnpj.isEmpty() && dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 CNPJ from PREFEITURA")).toString().trimmed() == cnpj);
    // setText does not emit editingFinished, so the name is looked up by a direct call.
    EdtUnidadeExit();
    EdtUnidade->setFocus();
}

bool TFrmExameCitopatologico::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == chkboxImpressao && k == Qt::Key_Escape) {
            fechaJanela();
            return true;
        }
        if (watched == chkboxImpressao && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            chkboxObservacao->setFocus();
            return true;
        }
        // The keys click the buttons instead of calling methods of their own, so keyboard and
        // mouse take the same path: F2 searches and F3 opens the registration form for the field
        // that has the key.
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            const bool pesquisa = k == Qt::Key_F2;
            if (watched == EdtUnidade) (pesquisa ? spbtnPesqUnid : spbtnCriaUnid)->click();
            else if (watched == EdtPaciente) (pesquisa ? spbtnPesqPac : spbtnCriaPac)->click();
            else if (watched == EdtLaboratorio) (pesquisa ? spbtnPesqLab : spbtnCriaLab)->click();
            else return TfrmCustomBase::eventFilter(watched, event);
            // True ends the handling of the key here; F2 and F3 on other controls have already
            // gone on to the base class.
            return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TFrmExameCitopatologico::EdtUnidadeExit()
{
    // The window shows NFAN, while the printed form takes RAZAO from the same unit.
    EdtNomeUnidade->setText(ExamesPesquisa::Nome(QStringLiteral("select NFAN from UPS where COD = ?"), EdtUnidade->text()));
}

void TFrmExameCitopatologico::EdtPacienteExit()
{
    // Cleared before any test, so a code that is blank, unknown or refused leaves no old name on
    // screen. The code itself stays in the field.
    EdtNomePaciente->clear();
    const QString c = EdtPaciente->text().trimmed();
    if (c.isEmpty()) return;
    const auto r = dmConexao->SQLConexao.select(QStringLiteral("select NOME_PACIENTES, SEXO_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
                                                {c.toLongLong()});
    if (r.isEmpty()) return;
    // A patient whose sex is null gives an empty text here and is refused as well.
    if (r[0].value(1).toString() != QLatin1String("F")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecionar apenas pacientes do Sexo Feminino"));
        return;
    }
    EdtNomePaciente->setText(r[0].value(0).toString());
}

void TFrmExameCitopatologico::EdtLaboratorioExit()
{
    EdtNomeLaboratorio->setText(
        ExamesPesquisa::Nome(QStringLiteral("select NOME_LABORATORIOS from LABORATORIOS where CODI_LABORATORIOS = ?"), EdtLaboratorio->text()));
}

void TFrmExameCitopatologico::spbtnPesqUnidClick()
{
    const QString c = ExamesPesquisa::Escolhe(QStringLiteral("UPS"), QStringLiteral("select COD, NFAN as NOME from UPS order by NFAN"),
                                              QStringLiteral("Nome da UPS"), 280);
    if (c.isEmpty()) return;
    EdtUnidade->setText(c);
    // Runs the same lookup as for a typed code, since setting the text does not trigger it; the
    // focus then moves on to the patient.
    EdtUnidadeExit();
    EdtPaciente->setFocus();
}

void TFrmExameCitopatologico::spbtnPesqPacClick()
{
    // The search is filtered to women, but EdtPacienteExit still has to test the sex, as it also
    // serves typed codes.
    const QString c = ExamesPesquisa::Paciente(this, TfrmPesquisaPacientes::FiltroSexo(QLatin1Char('F')));
    if (c.isEmpty()) return;
    EdtPaciente->setText(c);
    EdtPacienteExit();
    EdtLaboratorio->setFocus();
}

void TFrmExameCitopatologico::spbtnPesqLabClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    // The column names are the aliases used in the query below and have to match them.
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), S("Nome do Laboratório"), QStringLiteral("E"), 220);
    p->AdicionaColuna(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QStringLiteral("E"), 100);
    const QString c = p->Pesquisa(S("Laboratório"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("select CODI_LABORATORIOS as COD, NOME_LABORATORIOS as NOME, CNPJ_LABORATORIOS as CNPJ "
                                                 "from LABORATORIOS order by NOME_LABORATORIOS"),
                                  false);
    // An empty result means nothing was chosen; the field and its name are left as they were.
    if (c.isEmpty()) return;
    EdtLaboratorio->setText(c);
    EdtLaboratorioExit();
    chkboxImpressao->setFocus();
}

// Gathers what the two pages need and then previews them. A different city or missing personal
// data only brings a warning, while a blank patient code or missing schooling stops the print. The
// codes are read from the fields again, so the names on screen play no part.
void TFrmExameCitopatologico::BtnImprimirClick()
{
    if (EdtPaciente->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Favor selecionar uma Pessoa"));
        return;
    }
    DbConnection& con = dmConexao->SQLConexao;
    QVariantMap pac;
    // These names are paired with the columns of the select by position. A column added or moved
    // in one list has to be added or moved in the other, or values land under the wrong name.
    const QStringList campos{QStringLiteral("CODI_PACIENTES"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("NMAE_PACIENTES"),
                             QStringLiteral("OBSE_PACIENTES"), QStringLiteral("NSUS"),           QStringLiteral("RGID_PACIENTES"),
                             QStringLiteral("RGID_ORGAOEMISSOR"), QStringLiteral("RGID_UEFE"),   QStringLiteral("CPF"),
                             QStringLiteral("NASC_PACIENTES"), QStringLiteral("NUME_PACIENTES"), QStringLiteral("COMP_PACIENTES"),
                             QStringLiteral("UF"),             QStringLiteral("CODI_CIDADES"),   QStringLiteral("FONE_PACIENTES"),
                             QStringLiteral("ESCOLAR_COD"),    QStringLiteral("NOME_RUAS"),      QStringLiteral("NOME_BAIRROS"),
                             QStringLiteral("NOME_CIDADES"),   QStringLiteral("IDADE"),          QStringLiteral("CEP")};
    // Left joins keep a patient whose street, district or city is missing. The sex condition is
    // needed here too, since a code refused by EdtPacienteExit stays in the field. The postal code
    // is joined from two pieces: 12345678 becomes 12345-678.
    const auto linhas = con.select(
        QStringLiteral("select pa.CODI_PACIENTES, pa.NOME_PACIENTES, pa.NMAE_PACIENTES, pa.OBSE_PACIENTES, pa.NSUS, pa.RGID_PACIENTES, "
                       "pa.RGID_ORGAOEMISSOR, pa.RGID_UEFE, pa.CPF, pa.NASC_PACIENTES, pa.NUME_PACIENTES, pa.COMP_PACIENTES, pa.UF, "
                       "pa.CODI_CIDADES, pa.FONE_PACIENTES, pa.ESCOLAR_COD, ru.NOME_RUAS, ba.NOME_BAIRROS, ci.NOME_CIDADES, ")
            + PreventivoSQL::Idade()
            + QStringLiteral(" as IDADE, substring(pa.CEPE_PACIENTES from 1 for 5) || '-' || substring(pa.CEPE_PACIENTES from 6 for 3) as CEP "
                             "from PACIENTES pa left join RUAS ru on ru.CODI_RUAS = pa.CODI_RUAS "
                             "left join BAIRROS ba on ba.CODI_BAIRROS = pa.CODI_BAIRROS left join CIDADES ci on ci.CODI_CIDADES = pa.CODI_CIDADES "
                             "where pa.CODI_PACIENTES = ? and pa.SEXO_PACIENTES = 'F'"),
        {EdtPaciente->text().trimmed().toLongLong()});
    // Without a matching row pac stays empty, and the blank schooling code further down then ends
    // the print.
    if (!linhas.isEmpty())
        for (int i = 0; i < campos.size(); ++i) pac.insert(campos[i], linhas[0].value(i));
    TFrmRelExameCitopatologico rel;
    bool ok = false;
    rel.CodLaboratorio = EdtLaboratorio->text().trimmed().toInt(&ok);
    // A blank or non-numeric field counts as no laboratory, which makes the back print lines.
    if (!ok) rel.CodLaboratorio = 0;
    // The town and state printed beside the unit come from the connection's settings; the
    // patient's own are separate fields, NOME_CIDADES and UF.
    rel.Municipio = dmConexao->NomeCidade;
    rel.UF = dmConexao->PrefeituraUF;
    rel.sdsImpressao = pac;
    auto vazio = [&pac](const char* c) { return pac.value(QLatin1String(c)).toString().trimmed().isEmpty(); };
    if (pac.value(QStringLiteral("CODI_CIDADES")).toString() != dmConexao->PrefeituraCidade)
        TFuncaoGeral::Mensagem(QStringLiteral("Cidade do Posto diferente com a do Paciente"));
    // The break gives one message however many of these fields are blank, and the print goes on
    // after it.
    for (const char* c : {"NOME_PACIENTES", "NASC_PACIENTES", "NOME_RUAS", "NUME_PACIENTES", "UF", "NOME_BAIRROS", "NOME_CIDADES", "NMAE_PACIENTES"})
        if (vazio(c)) {
            TFuncaoGeral::Mensagem(S("Verificar no Cadastro da Paciente: Nome, Data de Nascimento, Endereço e Nome da Mãe"));
            break;
        }
    const QString escolar = pac.value(QStringLiteral("ESCOLAR_COD")).toString().trimmed();
    if (escolar.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Escolaridade deve ser preenchida no cadastro da Paciente"));
        return;
    }
    // The record holds only a code and the form prints its description, so a code without a
    // description stops the print as well.
    rel.Escolaridade = TFuncaoConfig::NomeTabNome(QStringLiteral("ESCOLARIDADE"), escolar, QString());
    if (rel.Escolaridade.isEmpty()) {
        TFuncaoGeral::Mensagem(S("A Descrição da Escolaridade não está preenchida no cadastro da Paciente"));
        return;
    }
    // Remains a line of 29 underscores when the record has no code or the code has no description;
    // unlike schooling, this does not stop the print.
    rel.OrgaoEmissor = QString(29, QLatin1Char('_'));
    const QString orgao = pac.value(QStringLiteral("RGID_ORGAOEMISSOR")).toString().trimmed();
    if (!orgao.isEmpty()) {
        const QString n = TFuncaoConfig::NomeTabNome(QStringLiteral("ORGAO_RG"), orgao, QString());
        if (!n.isEmpty()) rel.OrgaoEmissor = n;
    }
    // One row by its code, by field name.
    auto mapa = [&con](const QString& tabela, const QStringList& campos, qint64 codigo) {
        // The first name in campos is the key column, and names and values are paired by position.
        // Table and column names become part of the SQL text; only the code is a parameter.
        // Without a row the map comes back empty.
        QVariantMap m;
        const auto r = con.select(QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabela
                                      + QStringLiteral(" where ") + campos.first() + QStringLiteral(" = ?"),
                                  {codigo});
        if (!r.isEmpty())
            for (int i = 0; i < campos.size(); ++i) m.insert(campos[i], r[0].value(i));
        return m;
    };
    rel.sdsLaboratorio = mapa(QStringLiteral("LABORATORIOS"),
                              {QStringLiteral("CODI_LABORATORIOS"), QStringLiteral("NOME_LABORATORIOS"), QStringLiteral("CNPJ_LABORATORIOS")},
                              TFuncaoGeral::ValorPadrao(EdtLaboratorio->text().trimmed(), QStringLiteral("-1")).toLongLong());
    rel.sdsUnidade = mapa(QStringLiteral("UPS"), {QStringLiteral("COD"), QStringLiteral("CODCNES"), QStringLiteral("RAZAO"), QStringLiteral("NFAN")},
                          EdtUnidade->text().trimmed().toLongLong());
    // Taken from the box at the moment of printing, so the default set by FormShow counts only if
    // the user left it alone.
    rel.ImprimeObservacao = chkboxObservacao->isChecked();
    if (pac.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir!"));
        return;
    }
    TReportOutput::PreviewModal(rel.Frente(), this);
    // The back is rendered only after the preview of the front has returned, with the reminder to
    // turn the sheet in between. With the box unticked the front is printed alone.
    if (chkboxImpressao->isChecked()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Vire a folha e imprima o verso"));
        TReportOutput::PreviewModal(rel.Verso(), this);
    }
}
