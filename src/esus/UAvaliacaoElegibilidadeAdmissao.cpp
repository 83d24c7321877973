/*
 * Builds and runs the form that records whether a person is eligible for home care and, when the
 * team admits the person itself, the full identification. The controls are bound to fields of
 * cdsFicha and registered by field name, and the interlocks, the validation and the key handling
 * find them again through that name. Moving to another record reloads the lists and then enables
 * or disables the dependent controls; a change of state or of a governing choice runs the
 * interlocks again and may clear fields. The flag m_ajustando keeps those reactions from nesting
 * and from erasing stored values while a record is being loaded or created. A linked patient fills
 * a new record, and after saving some of the data goes back to that patient.
 */
#include "UAvaliacaoElegibilidadeAdmissao.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "ULayout.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralValidacao.h"
#include "UListasEnderecoEsus.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAvaliacaoElegibilidadeAdmissao);

namespace {

// The accented captions are UTF-8 bytes in the source, so they must go through this conversion;
// read as Latin-1 each accented letter would turn into two wrong characters. Field names are plain
// ASCII and can use QLatin1String.
QString S(const char* t) { return QString::fromUtf8(t); }

// The position in this array is the number that PesquisaCID receives and that the loop in
// montaTela uses for captions and buttons, so the order must stay principal, second, third.
const char* const kCids[] = {"CID10_PRINCIPAL", "CID10_SEGUNDO", "CID10_TERCEIRO"};
// Flags holding "S" or "N", one for each reason of ineligibility. The order is tied to the array
// of texts in montaTela: moving a name here without moving its text would store the tick under
// another reason. The loop there and the lists in NovaFicha and AjustaModalidade also count on
// five entries.
const char* const kInelegivel[] = {"MODALID_AD_INELEG_MOTORIZ_CONT", "MODALID_AD_INELEG_PROPEDEUTICA", "MODALID_AD_INELEG_OUTRO_MOTIVO",
                                   "MODALID_AD_INELEG_AUSE_CUIDADOR", "MODALID_AD_INELEG_OUTRAS_COND"};

} // namespace

// Gives the caption and the stored code of each origin for the rule set in force. Only the code is
// saved, so one code can read differently: 12 is "Urgência e emergência" with the 2.1 rules and
// "Unidade pronto atendimento" without them.
QList<QPair<QString, int>> TfrmAvaliacaoElegibilidadeAdmissao::Origens(bool regras21)
{
    // Codes 14 and 15 are absent from this list and 16 is absent from the other, so a record saved
    // under one rule set may hold a code that has no entry under the other.
    if (regras21)
        return {{S("Atenção Básica"), 1}, {S("Internação hospitalar"), 11}, {S("Urgência e emergência"), 12}, {S("CACON / UNACON"), 13},
                {S("Iniciativa do paciente ou terceiros"), 16}, {S("Outros"), 6}};
    return {{S("UBS"), 1},           {S("Outros"), 6}, {S("Hospital"), 11}, {S("Unidade pronto atendimento"), 12},
            {S("CACON / UNACON"), 13}, {S("Urgência / Emergência hospital SOS"), 14}, {S("Hospital SOS demais setores"), 15}};
}

// The datasets are prepared before montaTela, because the controls and the grid built there take
// cdsFicha and cdsCondicoes as arguments; with cdsCondicoes still unset the grid would have
// nothing to show.
TfrmAvaliacaoElegibilidadeAdmissao::TfrmAvaliacaoElegibilidadeAdmissao(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("AVALIAC_ELEGIBIL_ADMISSAO"), QStringLiteral("FICHA_AVALIACAO_ELEGIBILIDADE_ADMISSAO"), TCampos())
{
    setObjectName(QStringLiteral("frmAvaliacaoElegibilidadeAdmissao"));
    setWindowTitle(S("Avaliação de Elegibilidade e Admissão"));
    // The single parameter is the code of the health unit; FormShow supplies it before the base
    // form goes on.
    cdsFicha->CommandText =
        QStringLiteral("select * from AVALIAC_ELEGIBIL_ADMISSAO where COD_UNIDADE = ? order by DATA_FICHA, COD, NOME_COMPLETO");
    cdsFicha->UpdateTableName = QStringLiteral("AVALIAC_ELEGIBIL_ADMISSAO");
    cdsCondicoes = new TClientDataSet(this, QStringLiteral("cdsCondicoes"));
    // The join brings the description of each condition for the grid, and "order by 3" sorts by
    // that description, the third column selected. The parameter is the code of the main record.
    cdsCondicoes->CommandText = QStringLiteral(
        "select c.COD_AVALIAC_ELEGIBIL_ADMISSAO, c.COD_CONDICAO_AVALIADA_SAD, s.DESCRICAO as VIEW_DESCRICAO from "
        "AVALIAC_ELEGIBIL_ADM_COND_AVAL c join CONDICAO_AVALIADA_SAD s on s.COD = c.COD_CONDICAO_AVALIADA_SAD "
        "where c.COD_AVALIAC_ELEGIBIL_ADMISSAO = ? order by 3");
    cdsCondicoes->UpdateTableName = QStringLiteral("AVALIAC_ELEGIBIL_ADM_COND_AVAL");
    // A condition is identified by the record and the condition together, so both columns are
    // needed to find the right row when changes are written.
    cdsCondicoes->SetKeyFields({QStringLiteral("COD_AVALIAC_ELEGIBIL_ADMISSAO"), QStringLiteral("COD_CONDICAO_AVALIADA_SAD")});
    // The VIEW_ columns come from the joined table and do not exist in the table being updated, so
    // they are taken out of the update after each opening. Another display column added to the
    // query needs the same prefix, or it would be sent to the table too.
    cdsCondicoes->AfterOpen = [](TClientDataSet& ds) {
        for (const auto& f : ds.Fields())
            if (f->FieldName.startsWith(QLatin1String("VIEW_"), Qt::CaseInsensitive)) f->InUpdate = false;
    };
    m_textos.codigoGerado = S("Ficha de Avaliação de Elegibilidade e Admissão foi gerada com o código ");
    m_textos.erroGravar = S("Erro ao gravar Ficha de Avaliação de Elegibilidade!");
    m_textos.naoLocalizado = S("Avaliação de Elegibilidade e Admissão não localizado!");
    m_textos.exclusaoEmEdicao = S("Não é possível excluir, pois o registro está em edição");
    m_textos.confirmaExclusao = S("Confirma a exclusão da ficha de Avaliação de Elegibilidade e Admissão ?");
    m_textos.nomePesquisa = S("Avaliação de Elegibilidade e Admissão");
    montaTela();
    AdicionaPesquisaProfissional();
    resize(940, 780);
}

// ---------------------------------------------------------------- layout

QWidget* TfrmAvaliacaoElegibilidadeAdmissao::adiciona(const QString& campo, QWidget* w)
{
    // The key is stored in upper case, and this registration is what lets Controle find the widget
    // later. A control created without passing through here cannot be reached by the interlocks or
    // named in an error.
    m_controles.insert(campo.toUpper(), w);
    return w;
}

// Takes the edit made by the base form and registers it as well, so the field can be found by
// name; data does the same for dates.
QLineEdit* TfrmAvaliacaoElegibilidadeAdmissao::edita(const QString& campo, int tamanho, QWidget* pai, bool digitos)
{
    QLineEdit* e = EditaCampo(campo, tamanho, pai, digitos);
    adiciona(campo, e);
    return e;
}

TDBDateEdit* TfrmAvaliacaoElegibilidadeAdmissao::data(const QString& campo, QWidget* pai)
{
    TDBDateEdit* d = DataCampo(campo, pai);
    adiciona(campo, d);
    return d;
}

// The combo is bound while still empty; its entries come later, from montaTela for the fixed
// lists, from CarregaOrigens for the origin and from abreListas for those read from the database.
QComboBox* TfrmAvaliacaoElegibilidadeAdmissao::lista(const QString& campo, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("dblkcbb") + campo);
    DataBinding::bindComboBox(c, cdsFicha, campo);
    // Sends the keys and other events of the combo through eventFilter, which passes on to the
    // base form what it does not handle itself.
    c->installEventFilter(this);
    adiciona(campo, c);
    return c;
}

// The second value of each option is what goes into the field, the first is only its caption.
TDBGrupoOpcoes* TfrmAvaliacaoElegibilidadeAdmissao::grupo(const QString& campo, const QString& titulo,
                                                         const QList<QPair<QString, QVariant>>& opcoes, QWidget* pai, int colunas)
{
    auto* g = new TDBGrupoOpcoes(titulo, cdsFicha, campo, opcoes, pai, colunas);
    adiciona(campo, g);
    return g;
}

TDBCheckEsus* TfrmAvaliacaoElegibilidadeAdmissao::caixa(const QString& campo, const QString& texto, QWidget* pai)
{
    auto* c = new TDBCheckEsus(texto, cdsFicha, campo, pai);
    // With two states only, a click goes between ticked and unticked and cannot leave the box half
    // ticked.
    c->setTristate(false);
    adiciona(campo, c);
    return c;
}

// Returns null when the field has no registered control or has one of another kind, so callers
// that use the result at once, such as the connections in montaTela, depend on the field having
// been created with grupo.
TDBGrupoOpcoes* TfrmAvaliacaoElegibilidadeAdmissao::Grupo(const QString& campo) const
{
    return qobject_cast<TDBGrupoOpcoes*>(Controle(campo));
}

// Same rule as Grupo, for the fields created with caixa.
TDBCheckEsus* TfrmAvaliacaoElegibilidadeAdmissao::Caixa(const QString& campo) const { return qobject_cast<TDBCheckEsus*>(Controle(campo)); }

// Builds the header, then the three tabs, and makes the connections last, since Grupo and Caixa
// can only find controls that are already registered. The field names passed here are the ones the
// rest of the class looks up, so a renamed field must be changed in both places.
void TfrmAvaliacaoElegibilidadeAdmissao::montaTela()
{
    using O = QList<QPair<QString, QVariant>>;
    // Header.
    auto* g = new QGridLayout;
    corpo->addLayout(g);
    dbedtCodPaciente = edita(QStringLiteral("COD_PACIENTE"), 18, this);
    // The code cannot be typed: it enters through the patient search, which fills the other
    // personal data along with it.
    dbedtCodPaciente->setEnabled(false);
    dbedtCodPaciente->setMaximumWidth(100);
    btnVincularPaciente = botao<QPushButton>(this, "btnVincularPaciente", QStringLiteral("Vincular paciente cadastrado"));
    auto* lp = new QHBoxLayout;
    lp->addWidget(dbedtCodPaciente);
    lp->addWidget(btnVincularPaciente);
    lp->addStretch();
    g->addWidget(rotulo(QStringLiteral("Paciente"), dbedtCodPaciente, this), 0, 0);
    g->addLayout(lp, 0, 1, 1, 3);
    QLineEdit* cns = edita(QStringLiteral("CNS_CIDADAO"), 15, this, true);
    g->addWidget(rotulo(S("Nº do Cartão SUS"), cns, this), 1, 0);
    g->addWidget(cns, 1, 1);
    TDBDateEdit* nasc = data(QStringLiteral("DATA_NASCIMENTO"), this);
    g->addWidget(rotulo(QStringLiteral("Data de nascimento"), nasc, this), 1, 2);
    g->addWidget(nasc, 1, 3);
    g->addWidget(grupo(QStringLiteral("TURNO"), QStringLiteral("Turno"),
                       O{{S("Manhã"), QStringLiteral("M")}, {S("Tarde"), QStringLiteral("T")}, {S("Noite"), QStringLiteral("N")}}, this, 3),
                 2, 0, 1, 2);
    g->addWidget(grupo(QStringLiteral("SEXO_CIDADAO"), QStringLiteral("Sexo"),
                       O{{QStringLiteral("Masculino"), QStringLiteral("M")}, {QStringLiteral("Feminino"), QStringLiteral("F")}}, this, 2),
                 2, 2, 1, 2);
    // Kept in a member because CarregaOrigens refills it and ValidaFicha checks its selection
    // directly.
    dblkcbbOrigem = lista(QStringLiteral("COD_ORIGEM_ATENCAO_DOMICILIAR"), this);
    g->addWidget(rotulo(QStringLiteral("Origem:"), dblkcbbOrigem, this), 3, 0);
    g->addWidget(dblkcbbOrigem, 3, 1, 1, 3);

    pgcAvaliacao = componente<QTabWidget>(this, "pgcAvaliacao");
    // 1. Conditions and CIDs.
    tsCondicoes = new QWidget(pgcAvaliacao);
    tsCondicoes->setObjectName(QStringLiteral("tsCondicoes"));
    auto* l1 = new QGridLayout(tsCondicoes);
    const char* const titulosCid[] = {"CID (Principal)", "CID (secundário)", "CID (secundário)"};
    // Holds the addresses of the three member pointers, so the loop can create each button and
    // store it in its own member.
    QToolButton** botoesCid[] = {&sbtnPesqCID10Principal, &sbtnPesqCID10Secundario1, &sbtnPesqCID10Secundario2};
    const char* const nomesCid[] = {"sbtnPesqCID10Principal", "sbtnPesqCID10Secundario1", "sbtnPesqCID10Secundario2"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = edita(QLatin1String(kCids[i]), 10, tsCondicoes);
        // A CID is chosen through the search and never typed. Being read-only, the edit would also
        // ignore the Delete key, so the event filter installed next takes over the erasing.
        e->setReadOnly(true);
        e->installEventFilter(this);
        *botoesCid[i] = botao<QToolButton>(tsCondicoes, nomesCid[i], QStringLiteral("..."));
        // The two secondary CIDs share their caption: told apart by number.
        if (i > 0) e->setAccessibleName(S("CID (secundário) %1").arg(i));
        (*botoesCid[i])->setAccessibleName(i == 0 ? QStringLiteral("Pesquisar CID principal")
                                                  : QStringLiteral("Pesquisar CID secundário %1").arg(i));
        // Each CID takes three columns: for i = 1 the caption is in column 3, the edit in 4 and
        // the button in 5.
        l1->addWidget(rotulo(S(titulosCid[i]), e, tsCondicoes), 0, i * 3);
        l1->addWidget(e, 0, i * 3 + 1);
        l1->addWidget(*botoesCid[i], 0, i * 3 + 2);
        // The index is captured by value; a reference would outlive the loop variable and point to
        // nothing by the time of the click.
        connect(*botoesCid[i], &QToolButton::clicked, this, [this, i] { PesquisaCID(i); });
    }
    grdCondicoes = GradeLista(cdsCondicoes, {QStringLiteral("VIEW_DESCRICAO")}, {S("Descrição")}, tsCondicoes, QStringLiteral("grdCondicoes"));
    btnAddCondicaoAvaliada = botao<QPushButton>(tsCondicoes, "btnAddCondicaoAvaliada", QStringLiteral("Adicionar"));
    btnDelCondicaoAvaliada = botao<QPushButton>(tsCondicoes, "btnDelCondicaoAvaliada", QStringLiteral("Excluir"));
    // The grid covers columns 0 to 7 over three rows, which leaves column 8, under the last search
    // button, for the two buttons.
    l1->addWidget(grdCondicoes, 1, 0, 3, 8);
    l1->addWidget(btnAddCondicaoAvaliada, 1, 8);
    l1->addWidget(btnDelCondicaoAvaliada, 2, 8);
    pgcAvaliacao->addTab(tsCondicoes, S("Condição(ões) avaliada(s)"));
    // 2. Conclusion.
    tsConclusao = new QWidget(pgcAvaliacao);
    tsConclusao->setObjectName(QStringLiteral("tsConclusao"));
    auto* l2 = new QVBoxLayout(tsConclusao);
    // Values 1 to 3 are the eligible modalities and 4 is the ineligible one. AjustaModalidade and
    // ValidaFicha test these numbers, so they must change together.
    l2->addWidget(grupo(QStringLiteral("MODALID_AD"), QStringLiteral("Modalidade AD"),
                        O{{QStringLiteral("AD 1"), 1}, {QStringLiteral("AD 2"), 2}, {QStringLiteral("AD 3"), 3}, {S("Inelegível"), 4}},
                        tsConclusao, 4));
    // Value 1, admission by the team itself, is the one that makes the identification tab
    // compulsory in ValidaFicha.
    l2->addWidget(grupo(QStringLiteral("MODALID_AD_ELEG"), S("Elegível"),
                        O{{S("Admissão na própria EMAD"), 1}, {S("Encaminhado para outra EMAD"), 2},
                          {S("Encaminhado para a Atenção Básico (AD1)"), 3}, {S("Outro encaminhamento"), 4}},
                        tsConclusao, 1));
    // This box is not bound to a field of its own: it gathers the five flags so they can be
    // enabled as a block and receive the focus when none is ticked.
    auto* inelegivel = new QGroupBox(S("Inelegível"), tsConclusao);
    inelegivel->setObjectName(QStringLiteral("grpInelegivel"));
    grpInelegivel = inelegivel;
    auto* li = new QVBoxLayout(inelegivel);
    const char* const textos[] = {"Instabilidade clínica com necessidade de motorização contínua",
                                  "Necessidade de propedêutica complementar com demanda potencial para a realização de vários "
                                  "procedimentos diagnósticos, com urgência",
                                  "Outro motivo clínico", "Ausência de cuidador (em casos com necessidade)",
                                  "Outras condições sociais e/ou famil. impeditivas do cuidador domiciliar"};
    // The text and the field are matched by index alone, so both arrays must keep the same length
    // and order.
    for (int i = 0; i < 5; ++i) li->addWidget(caixa(QLatin1String(kInelegivel[i]), S(textos[i]), inelegivel));
    l2->addWidget(inelegivel);
    l2->addStretch();
    pgcAvaliacao->addTab(tsConclusao, S("Conclusão - Elegibilidade"));
    // 3. Identification for the admission.
    tsIdentificacao = new QWidget(pgcAvaliacao);
    tsIdentificacao->setObjectName(QStringLiteral("tsIdentificacao"));
    // The identification has more rows than fit in the window, so it scrolls inside its tab
    // instead of forcing the window to grow.
    auto* area = new QScrollArea(tsIdentificacao);
    area->setWidgetResizable(true);
    auto* dentro = new QWidget(area);
    auto* l3 = new QGridLayout(dentro);
    int r = 0;
    // Puts a caption and its control in the current row without advancing r, so two calls can
    // share a row. With col = 2 and span = 1 the caption goes to column 2 and the control to
    // column 3, beside a pair placed at column 0.
    auto linha = [&](const QString& titulo, QWidget* w, int col = 0, int span = 3) {
        l3->addWidget(rotulo(titulo, w, dentro), r, col);
        l3->addWidget(w, r, col + 1, 1, span);
    };
    linha(QStringLiteral("Nome completo"), edita(QStringLiteral("NOME_COMPLETO"), 100, dentro));
    ++r;
    linha(QStringLiteral("Nome social"), edita(QStringLiteral("NOME_SOCIAL"), 100, dentro));
    ++r;
    // The code 5 given to "Indígena" is the one that AjustaEtnia and ValidaFicha compare to enable
    // and require the ethnic group.
    l3->addWidget(grupo(QStringLiteral("RACA_COR"), QStringLiteral("Raça / Cor"),
                        O{{QStringLiteral("Branca"), 1}, {QStringLiteral("Preta"), 2}, {QStringLiteral("Amarela"), 3}, {QStringLiteral("Parda"), 4},
                          {S("Indígena"), 5}},
                        dentro, 5),
                  r++, 0, 1, 4);
    linha(QStringLiteral("Etnia"), lista(QStringLiteral("COD_ETNIA"), dentro));
    ++r;
    linha(S("Nº NIS (PIS/PASEP)"), edita(QStringLiteral("NUM_NIS_PIS_PASEP"), 11, dentro, true), 0, 1);
    ++r;
    linha(S("Nome completo da Mãe"), edita(QStringLiteral("NOME_COMPLETO_MAE"), 100, dentro), 0, 2);
    // The name above spans only columns 1 and 2, which leaves column 3 free for this box in the
    // same row; r advances here, once both are placed.
    l3->addWidget(caixa(QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO"), QStringLiteral("Desconhecido"), dentro), r++, 3);
    linha(QStringLiteral("Nome completo do Pai"), edita(QStringLiteral("NOME_COMPLETO_PAI"), 100, dentro), 0, 2);
    l3->addWidget(caixa(QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO"), QStringLiteral("Desconhecido"), dentro), r++, 3);
    // The values 1, 2 and 3 decide which of the birth, naturalisation and entry fields can be
    // filled in; AjustaNacionalidade holds the pairing.
    l3->addWidget(grupo(QStringLiteral("NACIONALIDADE"), QStringLiteral("Nacionalidade"),
                        O{{QStringLiteral("Brasileira"), 1}, {QStringLiteral("Naturalizado"), 2}, {QStringLiteral("Estrangeiro"), 3}}, dentro, 3),
                  r++, 0, 1, 4);
    linha(S("Município de nascimento"), lista(QStringLiteral("COD_MUNICIPIO_NASC"), dentro));
    ++r;
    linha(S("Data de naturalização"), data(QStringLiteral("DATA_NATURALIZACAO"), dentro), 0, 1);
    linha(S("Portaria de naturalização"), edita(QStringLiteral("PORTARIA_NATURALIZACAO"), 16, dentro), 2, 1);
    ++r;
    linha(S("Data de entrada no Brasil"), data(QStringLiteral("DATA_ENTRADA_BRASIL"), dentro), 0, 1);
    linha(S("País de nascimento"), lista(QStringLiteral("COD_PAIS_NASCIMENTO"), dentro), 2, 1);
    ++r;
    linha(QStringLiteral("E-mail"), edita(QStringLiteral("EMAIL_CIDADAO"), 255, dentro));
    ++r;
    // The phones and the CEP are typed in their masks and kept as their digits.
    const QString mascaraFone = QStringLiteral("\\(99\\)9999-99999;0;_");
    QLineEdit* foneResidencial = edita(QStringLiteral("TELEFONE_RESIDENCIAL"), 11, dentro);
    DataBinding::setEditMask(foneResidencial, mascaraFone);
    linha(QStringLiteral("Telefone Residencial"), foneResidencial, 0, 1);
    QLineEdit* foneReferencia = edita(QStringLiteral("TELEFONE_REFERENCIA"), 11, dentro);
    DataBinding::setEditMask(foneReferencia, mascaraFone);
    linha(S("Telefone de Referência"), foneReferencia, 2, 1);
    ++r;
    l3->addWidget(grupo(QStringLiteral("CUIDADOR_CIDADAO"), QStringLiteral(" Cuidador "),
                        O{{S("Não possui"), 1}, {S("Cônjuge"), 2}, {S("Filho(a)"), 3}, {S("Pai/Mãe"), 4}, {S("Avô/Avó"), 5},
                          {S("Neto(a)"), 6}, {S("Irmão(ã)"), 7}, {S("Outro"), 8}},
                        dentro, 4),
                  r++, 0, 1, 4);
    auto* endereco = new QGroupBox(S(" Endereço / Local de Permanência "), dentro);
    auto* le = new QGridLayout(endereco);
    QComboBox* tipo = lista(QStringLiteral("ENDER_TIPO_LOGRADOURO"), endereco);
    // Street types and states are fixed lists, so they are filled once here and are not reloaded
    // by abreListas.
    for (const auto& t : TiposLogradouroEsus::Lista()) tipo->addItem(t.first, t.second);
    le->addWidget(rotulo(QStringLiteral("Tipo de Logradouro"), tipo, endereco), 0, 0);
    le->addWidget(tipo, 0, 1);
    QLineEdit* nomeLog = edita(QStringLiteral("ENDER_NOME_LOGRADOURO"), 256, endereco);
    le->addWidget(rotulo(QStringLiteral("Nome do logradouro"), nomeLog, endereco), 0, 2);
    le->addWidget(nomeLog, 0, 3);
    QLineEdit* numero = edita(QStringLiteral("ENDER_NUMERO"), 10, endereco);
    le->addWidget(rotulo(S("Número"), numero, endereco), 1, 0);
    le->addWidget(numero, 1, 1);
    le->addWidget(caixa(QStringLiteral("ENDER_SEM_NUMERO"), S("Sem número"), endereco), 1, 2);
    QLineEdit* compl_ = edita(QStringLiteral("ENDER_COMPLEMENTO"), 256, endereco);
    le->addWidget(rotulo(QStringLiteral("Complemento"), compl_, endereco), 2, 0);
    le->addWidget(compl_, 2, 1);
    QLineEdit* bairro = edita(QStringLiteral("ENDER_BAIRRO"), 256, endereco);
    le->addWidget(rotulo(QStringLiteral("Bairro"), bairro, endereco), 2, 2);
    le->addWidget(bairro, 2, 3);
    QComboBox* municipio = lista(QStringLiteral("ENDER_COD_MUNICIPIO"), endereco);
    le->addWidget(rotulo(S("Município"), municipio, endereco), 3, 0);
    le->addWidget(municipio, 3, 1);
    QComboBox* uf = lista(QStringLiteral("ENDER_NUMERO_DNE_UF"), endereco);
    for (const auto& e : TiposLogradouroEsus::Estados()) uf->addItem(e.first, e.second);
    le->addWidget(rotulo(QStringLiteral("UF"), uf, endereco), 3, 2);
    le->addWidget(uf, 3, 3);
    QLineEdit* cep = edita(QStringLiteral("ENDER_CEP"), 8, endereco);
    DataBinding::setEditMask(cep, QStringLiteral("99999-999;0"));
    // Kept in a member because AjustaModalidade changes its colour when the address becomes
    // compulsory.
    lblCEP = rotulo(QStringLiteral("CEP"), cep, endereco, QStringLiteral("lblCEP"));
    le->addWidget(lblCEP, 4, 0);
    le->addWidget(cep, 4, 1);
    l3->addWidget(endereco, r++, 0, 1, 4);
    area->setWidget(dentro);
    (new QVBoxLayout(tsIdentificacao))->addWidget(area);
    pgcAvaliacao->addTab(tsIdentificacao, S("Identificação do Usuário / Cidadão para Admissão"));
    corpo->addWidget(pgcAvaliacao, 1);

    connect(btnVincularPaciente, &QPushButton::clicked, this, &TfrmAvaliacaoElegibilidadeAdmissao::VinculaPaciente);
    connect(btnAddCondicaoAvaliada, &QPushButton::clicked, this, &TfrmAvaliacaoElegibilidadeAdmissao::AdicionaCondicoes);
    connect(btnDelCondicaoAvaliada, &QPushButton::clicked, this, [this] { ExcluiLinhaLista(cdsCondicoes); });
    // Entering or leaving edit mode changes what may be enabled, so all the interlocks run again
    // at each change of state of the record.
    connect(cdsFicha, &TClientDataSet::stateChanged, this, [this] {
        AjustaEdicao();
        AjustaModalidade();
    });
    // Both groups lead to the same method, since the outcome depends on the pair: the modality
    // opens or closes the second group, and the second group decides whether this is an admission.
    connect(Grupo(QStringLiteral("MODALID_AD")), &TDBGrupoOpcoes::alterado, this, &TfrmAvaliacaoElegibilidadeAdmissao::AjustaModalidade);
    connect(Grupo(QStringLiteral("MODALID_AD_ELEG")), &TDBGrupoOpcoes::alterado, this, &TfrmAvaliacaoElegibilidadeAdmissao::AjustaModalidade);
    connect(Grupo(QStringLiteral("NACIONALIDADE")), &TDBGrupoOpcoes::alterado, this, &TfrmAvaliacaoElegibilidadeAdmissao::AjustaNacionalidade);
    connect(Grupo(QStringLiteral("RACA_COR")), &TDBGrupoOpcoes::alterado, this, &TfrmAvaliacaoElegibilidadeAdmissao::AjustaEtnia);
    connect(Caixa(QStringLiteral("ENDER_SEM_NUMERO")), &TDBCheckEsus::alterado, this, &TfrmAvaliacaoElegibilidadeAdmissao::AjustaSemNumero);
}

// ---------------------------------------------------------------- window

void TfrmAvaliacaoElegibilidadeAdmissao::FormShow(QObject* Sender)
{
    // The parameter and the origins are set before the base method, so that whatever it opens or
    // shows already finds the unit and the entries of the combo.
    cdsFicha->SetParams({dmConexao->CodigoUnidade.toInt()});
    CarregaOrigens();
    TfrmFichaEsus::FormShow(Sender);
}

// Refills the origins at each showing, so the list follows the rule set in force at that moment.
void TfrmAvaliacaoElegibilidadeAdmissao::CarregaOrigens()
{
    // Clearing and filling a combo changes its current index, and the signals of those changes
    // must not reach listeners as if the user had chosen something.
    const QSignalBlocker bloqueio(dblkcbbOrigem);
    dblkcbbOrigem->clear();
    for (const auto& o : Origens(RegrasFichaEsus::Regras21())) dblkcbbOrigem->addItem(o.first, o.second);
    // Qt selects the first entry added to an empty combo, so the selection is removed; otherwise
    // the first origin would look chosen.
    dblkcbbOrigem->setCurrentIndex(-1);
}

// The Delete key empties the lists of the identification.
void TfrmAvaliacaoElegibilidadeAdmissao::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // The base form sees the key first and may change it, as Key is a reference; the test below
    // looks at what is left.
    TfrmFichaEsus::FormKeyDown(Sender, Key, Shift);
    if (Key != Qt::Key_Delete || !EmEdicao()) return;
    for (const char* c : {"ENDER_TIPO_LOGRADOURO", "ENDER_NUMERO_DNE_UF", "ENDER_COD_MUNICIPIO", "COD_MUNICIPIO_NASC", "COD_PAIS_NASCIMENTO"})
        if (focusWidget() == Controle(QLatin1String(c))) {
            // Clears the field of the focused combo, since a list offers no entry that means
            // nothing chosen.
            cdsFicha->FieldByName(QLatin1String(c))->Clear();
            // Zero marks the key as used, so no later handler acts on the same Delete.
            Key = 0;
        }
}

QList<QPair<TClientDataSet*, QString>> TfrmAvaliacaoElegibilidadeAdmissao::ListasFilhas() const
{
    // The column named here is the one that ties the rows of conditions to the main record.
    return {{cdsCondicoes, QStringLiteral("COD_AVALIAC_ELEGIBIL_ADMISSAO")}};
}

void TfrmAvaliacaoElegibilidadeAdmissao::NovaFicha()
{
    {
        // While the base method creates the record, the changes of state and any nested AoMover
        // would react to a half-filled record; the flag makes AoMover return and stops the
        // clearing of the fields that depend on nationality and race.
        const QScopedValueRollback<bool> ajustando(m_ajustando, true);
        TfrmFichaEsus::NovaFicha();
        // The flags start as an explicit "N" instead of null, the same value that AjustaModalidade
        // writes when it resets the reasons.
        limpa({QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO"), QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO"),
               QStringLiteral("ENDER_SEM_NUMERO"), QLatin1String(kInelegivel[0]), QLatin1String(kInelegivel[1]),
               QLatin1String(kInelegivel[2]), QLatin1String(kInelegivel[3]), QLatin1String(kInelegivel[4])},
              QStringLiteral("N"));
    }
    // Called after the inner block on purpose: the flag has been restored there, and with it still
    // set AoMover would return without loading the lists.
    AoMover();
}

void TfrmAvaliacaoElegibilidadeAdmissao::MostraPrimeiraAba() { pgcAvaliacao->setCurrentWidget(tsCondicoes); }

// Reloads the lists that come from the database and selects in each the value held by the current
// record. It expects the four combos to exist already, as it uses them without a test.
void TfrmAvaliacaoElegibilidadeAdmissao::abreListas()
{
    auto carrega = [this](const char* campo, const QString& sql) {
        auto* c = qobject_cast<QComboBox*>(Controle(QLatin1String(campo)));
        // Without the blocker, emptying the combo would announce a change of selection, and a
        // listener could take it for a choice of the user and alter the record.
        const QSignalBlocker bloqueio(c);
        c->clear();
        // The first column of each query becomes the stored value and the second the visible text,
        // so every query passed here must select code and name in that order.
        for (const QVariantList& r : dmConexao->SQLConexao.select(sql)) c->addItem(r.value(1).toString().trimmed(), r.value(0));
        const QVariant atual = cdsFicha->Active() ? cdsFicha->Value(QLatin1String(campo)) : QVariant();
        // A null field selects nothing, and a code missing from the list also gives -1, because
        // findData returns that when it finds no match. The field then still holds its value while
        // the combo looks empty, the case that mostrado detects.
        c->setCurrentIndex(atual.isNull() ? -1 : c->findData(atual.toLongLong()));
    };
    const QString cidades = QStringLiteral("select CODI_CIDADES, NOME_CIDADES from CIDADES order by NOME_CIDADES");
    carrega("COD_MUNICIPIO_NASC", cidades);
    carrega("ENDER_COD_MUNICIPIO", cidades);
    // Countries without an e-SUS code and the one coded 31 are left out. The value kept is
    // CODI_PAIS, not the e-SUS code used in the filter.
    carrega("COD_PAIS_NASCIMENTO", QStringLiteral("select CODI_PAIS, NOME_PAIS from PAISES where COD_PAIS_ESUS is not null and "
                                                  "COD_PAIS_ESUS <> 31 order by NOME_PAIS"));
    // The ethnic groups are rows of a general table of names, picked by the name of their type;
    // upper makes the comparison ignore how that name is written.
    carrega("COD_ETNIA", QStringLiteral("select n.COD, n.NOME from TAB_NOME n join TAB_TIPO t on t.COD = n.TAB_TIPO_COD where "
                                        "upper(t.NOME) = 'ETNIA_INDIGENA' order by n.NOME"));
}

void TfrmAvaliacaoElegibilidadeAdmissao::AoMover()
{
    // Loading the lists below can bring control back here, and the flag ends such a nested call at
    // once.
    if (m_ajustando) return;
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    // The order matters: child rows and combo entries are loaded first, then the interlocks decide
    // from the values of the record. With the flag set, the dependents of nationality and race are
    // only enabled or disabled, so browsing does not erase them.
    AbreListasFilhas();
    abreListas();
    AjustaEdicao();
    AjustaModalidade();
}

bool TfrmAvaliacaoElegibilidadeAdmissao::vazio(const QString& campo) const { return CampoTexto(campo).isEmpty(); }

// Stricter than vazio: the field must hold a value and the combo must have an entry selected. A
// stored code that is no longer in the list counts as missing, so the user has to choose again.
bool TfrmAvaliacaoElegibilidadeAdmissao::mostrado(const QString& campo) const
{
    auto* c = qobject_cast<QComboBox*>(Controle(campo));
    return c && c->currentIndex() >= 0 && !vazio(campo);
}

// Writes the given value, or null when there is none, in each field listed. Outside edit mode it
// stops at the first field that would need a change.
void TfrmAvaliacaoElegibilidadeAdmissao::limpa(const QStringList& campos, const QVariant& valor)
{
    if (!cdsFicha->Active()) return;
    // Fields that already hold the value are left alone, so an interlock that runs many times does
    // not write again. The second test separates null from an empty or zero value, which a plain
    // comparison of variants may not do.
    for (const QString& c : campos)
        if (cdsFicha->Value(c) != valor || cdsFicha->Value(c).isNull() != valor.isNull()) {
            if (!EmEdicao()) return;
            if (valor.isNull()) cdsFicha->FieldByName(c)->Clear();
            else cdsFicha->SetValue(c, valor);
        }
}

// ---------------------------------------------------------------- interlocks

void TfrmAvaliacaoElegibilidadeAdmissao::AjustaEdicao()
{
    // A patient can only be linked while the record is new; VinculaPaciente and TomaPaciente check
    // the same condition again.
    btnVincularPaciente->setEnabled(FichaNova());
    AjustaNacionalidade();
    AjustaEtnia();
    AjustaSemNumero();
}

// Keeps the two halves of the conclusion exclusive. Going from 4 to 2 enables the eligible group,
// disables the reasons and sets their flags to "N"; going back to 4 clears the eligible choice.
// Without the clearing, a disabled control would go on saving an answer that contradicts the
// modality.
void TfrmAvaliacaoElegibilidadeAdmissao::AjustaModalidade()
{
    if (!cdsFicha->Active()) return;
    // An empty field converts to 0, which falls in the last branch: nothing chosen, so both groups
    // are closed and emptied.
    const int modalidade = CampoTexto(QStringLiteral("MODALID_AD")).toInt();
    QWidget* elegivel = Controle(QStringLiteral("MODALID_AD_ELEG"));
    const QStringList motivos{QLatin1String(kInelegivel[0]), QLatin1String(kInelegivel[1]), QLatin1String(kInelegivel[2]),
                              QLatin1String(kInelegivel[3]), QLatin1String(kInelegivel[4])};
    if (modalidade >= 1 && modalidade <= 3) {
        elegivel->setEnabled(true);
        grpInelegivel->setEnabled(false);
        if (EmEdicao()) limpa(motivos, QStringLiteral("N"));
    } else if (modalidade == 4) {
        grpInelegivel->setEnabled(true);
        elegivel->setEnabled(false);
        if (EmEdicao()) limpa({QStringLiteral("MODALID_AD_ELEG")});
    } else {
        if (EmEdicao()) {
            limpa({QStringLiteral("MODALID_AD_ELEG")});
            limpa(motivos, QStringLiteral("N"));
        }
        elegivel->setEnabled(false);
        grpInelegivel->setEnabled(false);
    }
    // Read after the clearing above, so it sees the final values. Modality 2 with type 1 is an
    // admission and turns the caption blue; modality 2 with type 3 is not. It is the same
    // condition that makes ValidaFicha require the identification.
    const bool admissao = modalidade >= 1 && modalidade <= 3 && CampoTexto(QStringLiteral("MODALID_AD_ELEG")).toInt() == 1;
    lblCEP->setStyleSheet(admissao ? QStringLiteral("color: blue") : QString());
}

// Leaves enabled only the fields that belong to the chosen nationality and empties the others.
void TfrmAvaliacaoElegibilidadeAdmissao::AjustaNacionalidade()
{
    if (!cdsFicha->Active()) return;
    const int n = CampoTexto(QStringLiteral("NACIONALIDADE")).toInt();
    // Each field is paired with the one nationality that uses it. With 2 chosen, the date and the
    // ordinance of naturalisation are open and the other three are closed; with none chosen n is 0
    // and all five are closed.
    const QList<QPair<const char*, int>> dependentes{{"COD_MUNICIPIO_NASC", 1},  {"DATA_NATURALIZACAO", 2}, {"PORTARIA_NATURALIZACAO", 2},
                                                     {"DATA_ENTRADA_BRASIL", 3}, {"COD_PAIS_NASCIMENTO", 3}};
    for (const auto& d : dependentes) {
        const bool ativo = n == d.second;
        Controle(QLatin1String(d.first))->setEnabled(ativo);
        // The flag is tested so that a value is erased only as the result of a change made in the
        // form, not while a record is being loaded or created.
        if (!ativo && EmEdicao() && !m_ajustando) limpa({QLatin1String(d.first)});
    }
}

void TfrmAvaliacaoElegibilidadeAdmissao::AjustaEtnia()
{
    if (!cdsFicha->Active()) return;
    // Only race 5 opens the ethnic group. Any other answer, or none, closes it and, in edit mode,
    // removes the group already chosen.
    const bool indigena = CampoTexto(QStringLiteral("RACA_COR")).toInt() == 5;
    Controle(QStringLiteral("COD_ETNIA"))->setEnabled(indigena);
    if (!indigena && EmEdicao() && !m_ajustando) limpa({QStringLiteral("COD_ETNIA")});
}

void TfrmAvaliacaoElegibilidadeAdmissao::AjustaSemNumero()
{
    if (!cdsFicha->Active()) return;
    // Only "S" counts as ticked, so null and "N" both leave the number open.
    const bool sem = CampoTexto(QStringLiteral("ENDER_SEM_NUMERO")) == QLatin1String("S");
    Controle(QStringLiteral("ENDER_NUMERO"))->setEnabled(!sem);
    // The number is removed when the box is ticked, so the address cannot be saved with a number
    // and marked as having none.
    if (sem && EmEdicao()) limpa({QStringLiteral("ENDER_NUMERO")});
}

// ---------------------------------------------------------------- lists and searches

void TfrmAvaliacaoElegibilidadeAdmissao::AdicionaCondicoes()
{
    // The shared routine of the base form does the choosing; it is told the list to fill and the
    // columns for the record and for the condition.
    AdicionaCondicoesSAD(cdsCondicoes, QStringLiteral("COD_AVALIAC_ELEGIBIL_ADMISSAO"), QStringLiteral("COD_CONDICAO_AVALIADA_SAD"));
}

// Expects qual from 0 to 2, the index in kCids, as it is used without a check.
void TfrmAvaliacaoElegibilidadeAdmissao::PesquisaCID(int qual)
{
    const QString codigo = PesquisaCodigoCID();
    // An empty code means that nothing was chosen; leaving here keeps the current CID and does not
    // put the record in edit mode.
    if (codigo.isEmpty()) return;
    // The record must be in edit mode before the field is written, and the search can be opened
    // while it is only being browsed.
    EditaSeNecessario();
    cdsFicha->SetValue(QLatin1String(kCids[qual]), codigo);
    // Moves on to the next CID: from 0 to 1 and from 1 to 2. The last one stays on itself, because
    // qMin holds the index at 2.
    Controle(QLatin1String(kCids[qMin(qual + 1, 2)]))->setFocus(Qt::OtherFocusReason);
}

bool TfrmAvaliacaoElegibilidadeAdmissao::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast below, as only a key event may be treated as a QKeyEvent.
    if (event->type() == QEvent::KeyPress && cdsFicha->Active()) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        for (const char* c : kCids)
            if (watched == Controle(QLatin1String(c)) && (k == Qt::Key_Backspace || k == Qt::Key_Delete)) {
                // Either key empties the whole CID, not one character, since a partly erased code
                // would have no meaning and the edit does not accept typing.
                EditaSeNecessario();
                cdsFicha->FieldByName(QLatin1String(c))->Clear();
                // The key ends here; other keys and other widgets go on to the base form.
                return true;
            }
    }
    return TfrmFichaEsus::eventFilter(watched, event);
}

void TfrmAvaliacaoElegibilidadeAdmissao::VinculaPaciente()
{
    // Leaves before opening the search, so that the user does not choose a patient for a record
    // that can no longer take one.
    if (!FichaNova()) return;
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    // The search returns the code through the variable passed to it. If it stays empty the
    // conversion gives 0, and the record is left as it was.
    if (codigo.trimmed().toLongLong() > 0) TomaPaciente(codigo.toLongLong());
}

// Copies the personal data of the patient into the new record, cutting each text to the length its
// edit accepts, so that a longer one from the patient table does not exceed it.
void TfrmAvaliacaoElegibilidadeAdmissao::TomaPaciente(qint64 codigo)
{
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, NMAE_PACIENTES, NPAI_PACIENTES, COD_MUNICIPIO_NASC, RACA, "
                       "SEXO_PACIENTES, NSUS from PACIENTES where CODI_PACIENTES = ?"),
        {codigo});
    // An unknown code gives no rows, and front() on an empty list is not allowed. The condition of
    // a new record is repeated because this method can also be called without VinculaPaciente.
    if (linhas.isEmpty() || !FichaNova()) return;
    // The values are taken by position in the select above: 1 is the name, 2 the birth date, 5 the
    // municipality, 8 the CNS. A column inserted in the middle would shift them all.
    const QVariantList& p = linhas.front();
    cdsFicha->SetValue(QStringLiteral("COD_PACIENTE"), p.value(0));
    cdsFicha->SetValue(QStringLiteral("CNS_CIDADAO"), p.value(8).toString().trimmed().left(15));
    cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO"), p.value(1).toString().trimmed().left(100));
    cdsFicha->SetValue(QStringLiteral("DATA_NASCIMENTO"), p.value(2));
    cdsFicha->SetValue(QStringLiteral("COD_MUNICIPIO_NASC"), p.value(5));
    const QString mae = p.value(3).toString().trimmed();
    cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO_MAE"), mae.left(100));
    // A known name contradicts the "Desconhecido" tick, so the tick is removed. An empty name
    // leaves the box alone: whether the mother is unknown is for the user to say. The father
    // follows the same rule.
    if (!mae.isEmpty()) cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO"), QStringLiteral("N"));
    const QString pai = p.value(4).toString().trimmed();
    cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO_PAI"), pai.left(100));
    if (!pai.isEmpty()) cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO"), QStringLiteral("N"));
    const QVariant raca = RegrasFichaEsus::RacaDoPaciente(p.value(6).toString());
    // When the race of the patient has no equivalent here the field keeps what it had, rather than
    // being emptied.
    if (!raca.isNull()) cdsFicha->SetValue(QStringLiteral("RACA_COR"), raca);
    const QString sexo = p.value(7).toString().trimmed().toUpper();
    // Anything other than F or M becomes null, so ValidaFicha asks for the sex instead of an odd
    // value being saved.
    cdsFicha->SetValue(QStringLiteral("SEXO_CIDADAO"), sexo == QLatin1String("F") || sexo == QLatin1String("M") ? QVariant(sexo) : QVariant());
    // The codes were written straight to the dataset, so the combos are loaded again to select
    // them, and then the interlocks follow the new values.
    abreListas();
    AjustaEdicao();
}

QString TfrmAvaliacaoElegibilidadeAdmissao::ExecutaPesquisaFichas()
{
    // The columns declared must match those of the query. The result is the code of the chosen
    // record, handed back to the base form.
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME_COMPLETO"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("DATA_FICHA"), QStringLiteral("Data do cadastro"), QStringLiteral("C"), 120);
    // Fills the parameter of the query below, so the search shows only the records of the current
    // unit, as the form itself does.
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    return p->Pesquisa(S("Avaliação de Elegibilidade e Admissão"), QStringLiteral("COD"), QStringLiteral("NOME_COMPLETO"),
                       QStringLiteral("select COD, NOME_COMPLETO, DATA_FICHA from AVALIAC_ELEGIBIL_ADMISSAO where COD_UNIDADE = ? "
                                      "order by DATA_FICHA, COD, NOME_COMPLETO"),
                       false);
}

// ---------------------------------------------------------------- check and save

void TfrmAvaliacaoElegibilidadeAdmissao::ValidaFicha(TListaErrosFicha& erros)
{
    LimpaControleAtivo();   // the first field named gets the focus
    cdsCondicoes->CheckBrowseMode();
    // Shortens the lookup of the control that goes with each message; the third argument, where
    // given, is the tab that contains it.
    auto ctl = [this](const char* c) { return Controle(QLatin1String(c)); };
    const QDate dataFicha = CampoData(QStringLiteral("DATA_FICHA"));
    // 1. 2.
    RegrasFichaEsus::TTextosData t;
    // The Inicio and Fim texts are the two halves of one sentence, with the gap between them left
    // for a number of days; hence the spaces at their ends.
    t.vazia = QStringLiteral("Informe a data da ficha");
    t.posterior = QStringLiteral("Data da ficha não pode ser posterior a data atual");
    t.anteriorNovaInicio = QStringLiteral("Data da ficha não pode ser anterior a ");
    t.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    t.anteriorSalvaInicio = QStringLiteral("Data da ficha não pode ser a ");
    t.anteriorSalvaFim = QStringLiteral(" dias do lançamento ");
    ValidaCabecalho(erros, t, QStringLiteral("Informe o profissional"), QStringLiteral("Informe o CBO do profissional"),
                    S("CBO do profissional informado é inválido na ficha de avaliação de elegibilidade e admissão"));
    // 3.
    const QString cns = CampoTexto(QStringLiteral("CNS_CIDADAO"));
    // An empty CNS gets only the message that it is missing; the check of the number itself runs
    // when there is something to check.
    if (cns.isEmpty()) erros.Adiciona(S("Informe o Cartão SUS do cidadão"), ctl("CNS_CIDADAO"));
    else if (!TFuncaoGeral::ValidaCNS(cns)) erros.Adiciona(S("Cartão SUS do cidadão digitado é inválido"), ctl("CNS_CIDADAO"));
    // 4.
    const QDate nascimento = CampoData(QStringLiteral("DATA_NASCIMENTO"));
    // A chain, so a date gives at most one message. With the form dated 10 March and a birth on 11
    // March, already past, it is the rule on the attendance date that answers. The last two rules
    // need a valid form date and are skipped without one. Today is taken from the server, so a
    // wrong clock on the workstation does not matter.
    if (!nascimento.isValid())
        erros.Adiciona(S("Informe a data de nascimento do cidadão"), ctl("DATA_NASCIMENTO"));
    else if (nascimento > TFuncaoGeral::DataHoraServidor().date())
        erros.Adiciona(S("A data de nascimento do cidadão não pode ser maior que a data atual"), ctl("DATA_NASCIMENTO"));
    else if (dataFicha.isValid() && nascimento > dataFicha)
        erros.Adiciona(S("A data de nascimento do cidadão não pode ser maior que a data do atendimento"), ctl("DATA_NASCIMENTO"));
    else if (dataFicha.isValid() && nascimento < RegrasFichaEsus::LimiteNascimento(dataFicha))
        erros.Adiciona(S("Data de nascimento do cidadão não pode ser anterior a ")
                           + RegrasFichaEsus::LimiteNascimento(dataFicha).toString(QStringLiteral("dd/MM/yyyy")),
                       ctl("DATA_NASCIMENTO"));
    // 5.
    if (vazio(QStringLiteral("TURNO"))) erros.Adiciona(QStringLiteral("Informe o turno"), ctl("TURNO"));
    if (vazio(QStringLiteral("SEXO_CIDADAO"))) erros.Adiciona(S("Informe o sexo do cidadão"), ctl("SEXO_CIDADAO"));
    // The selection is tested and not the field, so a code that has no entry under the current
    // rules must be chosen again.
    if (dblkcbbOrigem->currentIndex() < 0) erros.Adiciona(S("Informe a origem do atendimento"), dblkcbbOrigem);
    // 6. Only the first CID rule that holds.
    const QString cid1 = CampoTexto(QStringLiteral("CID10_PRINCIPAL")), cid2 = CampoTexto(QStringLiteral("CID10_SEGUNDO")),
                  cid3 = CampoTexto(QStringLiteral("CID10_TERCEIRO"));
    const QString iguais = S("CID principal e secundário não podem ser os mesmos");
    // The secondary CIDs are optional, so they are compared only when filled: two empty ones are
    // equal but not repeated. With the same code in all three, only the first pair is reported, at
    // the second CID.
    if (cid1.isEmpty()) erros.Adiciona(S("Informe o CID principal"), ctl("CID10_PRINCIPAL"), tsCondicoes);
    else if (!cid2.isEmpty() && cid1 == cid2) erros.Adiciona(iguais, ctl("CID10_SEGUNDO"), tsCondicoes);
    else if (!cid3.isEmpty() && cid1 == cid3) erros.Adiciona(iguais, ctl("CID10_TERCEIRO"), tsCondicoes);
    else if (!cid2.isEmpty() && cid2 == cid3) erros.Adiciona(S("CID secundários não podem ser os mesmos"), ctl("CID10_TERCEIRO"), tsCondicoes);
    // 7.
    const int modalidade = CampoTexto(QStringLiteral("MODALID_AD")).toInt();
    // As with the modality, an empty choice converts to 0, which the tests below read as not
    // informed.
    const int elegivel = CampoTexto(QStringLiteral("MODALID_AD_ELEG")).toInt();
    if (modalidade == 0) {
        erros.Adiciona(QStringLiteral("Informe a Modalidade AD"), ctl("MODALID_AD"), tsConclusao);
    } else if (modalidade == 4) {
        bool algum = false;
        // One reason marked "S" is enough; the message goes to the whole box because no single
        // flag is the wrong one.
        for (const char* c : kInelegivel) algum = algum || CampoTexto(QLatin1String(c)) == QLatin1String("S");
        if (!algum) erros.Adiciona(S("Informe o(s) motivo(s) para modalidade inelegível"), grpInelegivel, tsConclusao);
    } else if (elegivel == 0) {
        erros.Adiciona(S("Informe o tipo para modalidade elegível"), ctl("MODALID_AD_ELEG"), tsConclusao);
    }
    // 8. Admission by the team itself.
    if (modalidade >= 1 && modalidade <= 3 && elegivel == 1) {
        // For fields where any content will do; those filled from a list use mostrado instead,
        // which also needs an entry selected.
        auto falta = [&](const char* campo, const char* msg) {
            if (vazio(QLatin1String(campo))) erros.Adiciona(S(msg), ctl(campo), tsIdentificacao);
        };
        falta("NOME_COMPLETO", "Informe o nome do cidadão");
        falta("RACA_COR", "Informe a raça/cor do cidadão");
        // The ethnic group is required only for race 5, the one for which AjustaEtnia leaves the
        // combo enabled.
        if (CampoTexto(QStringLiteral("RACA_COR")).toInt() == 5 && !mostrado(QStringLiteral("COD_ETNIA")))
            erros.Adiciona(QStringLiteral("Informe a etnia"), ctl("COD_ETNIA"), tsIdentificacao);
        // Either the name or the tick satisfies the rule, so an unknown parent does not block the
        // admission.
        if (vazio(QStringLiteral("NOME_COMPLETO_MAE")) && CampoTexto(QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO")) != QLatin1String("S"))
            erros.Adiciona(S("Informe o nome da mãe do cidadão, ou marque a opção \"Desconhecido\""), ctl("NOME_COMPLETO_MAE"), tsIdentificacao);
        if (vazio(QStringLiteral("NOME_COMPLETO_PAI")) && CampoTexto(QStringLiteral("NOME_COMPLETO_PAI_DESCONHECIDO")) != QLatin1String("S"))
            erros.Adiciona(S("Informe o nome do pai do cidadão, ou marque a opção \"Desconhecido\""), ctl("NOME_COMPLETO_PAI"), tsIdentificacao);
        const int nacionalidade = CampoTexto(QStringLiteral("NACIONALIDADE")).toInt();
        // The limits themselves are accepted: naturalisation on the day of birth or on the day of
        // the form passes, the day before the one or after the other does not. A limit that is
        // missing is not compared, as its own rule has already reported it.
        auto dataInvalida = [&](const QDate& d) { return (dataFicha.isValid() && d > dataFicha) || (nascimento.isValid() && d < nascimento); };
        const QString invalida = S("\r\n    - Não pode ser posterior a data de atendimento\r\n    - Não pode ser anterior a data de nascimento do cidadão");
        // Each branch asks only for the fields that AjustaNacionalidade leaves open for that
        // nationality, so the user is never sent to a disabled control.
        if (nacionalidade == 0) {
            erros.Adiciona(S("Informe a nacionalidade do cidadão"), ctl("NACIONALIDADE"), tsIdentificacao);
        } else if (nacionalidade == 1) {
            if (!mostrado(QStringLiteral("COD_MUNICIPIO_NASC")))
                erros.Adiciona(S("Informe o município de nascimento do cidadão brasileiro"), ctl("COD_MUNICIPIO_NASC"), tsIdentificacao);
        } else if (nacionalidade == 2) {
            const QDate d = CampoData(QStringLiteral("DATA_NATURALIZACAO"));
            if (!d.isValid()) erros.Adiciona(S("Informe a data de naturalização do cidadão"), ctl("DATA_NATURALIZACAO"), tsIdentificacao);
            else if (dataInvalida(d))
                erros.Adiciona(S("A data de naturalização do cidadão está inválida") + invalida, ctl("DATA_NATURALIZACAO"), tsIdentificacao);
            falta("PORTARIA_NATURALIZACAO", "Informe a portaria de naturalização do cidadão");
        } else if (nacionalidade == 3) {
            const QDate d = CampoData(QStringLiteral("DATA_ENTRADA_BRASIL"));
            if (!d.isValid()) erros.Adiciona(S("Informe a data de entrada no Brasil"), ctl("DATA_ENTRADA_BRASIL"), tsIdentificacao);
            else if (dataInvalida(d))
                erros.Adiciona(S("A data de entrada no Brasil está inválida") + invalida, ctl("DATA_ENTRADA_BRASIL"), tsIdentificacao);
            if (!mostrado(QStringLiteral("COD_PAIS_NASCIMENTO")))
                erros.Adiciona(S("Informe o país de nascimento"), ctl("COD_PAIS_NASCIMENTO"), tsIdentificacao);
        }
        if (!mostrado(QStringLiteral("ENDER_TIPO_LOGRADOURO")))
            erros.Adiciona(S("Informe o tipo de logradouro do endereço"), ctl("ENDER_TIPO_LOGRADOURO"), tsIdentificacao);
        falta("ENDER_NOME_LOGRADOURO", "Informe o nome logradouro do endereço");
        // With the box ticked the number has been cleared and disabled, so it is not asked for.
        if (CampoTexto(QStringLiteral("ENDER_SEM_NUMERO")) != QLatin1String("S")) falta("ENDER_NUMERO", "Informe o número do endereço");
        falta("ENDER_BAIRRO", "Informe o bairro do endereço");
        if (!mostrado(QStringLiteral("ENDER_COD_MUNICIPIO")))
            erros.Adiciona(S("Informe o município do endereço"), ctl("ENDER_COD_MUNICIPIO"), tsIdentificacao);
        if (!mostrado(QStringLiteral("ENDER_NUMERO_DNE_UF")))
            erros.Adiciona(S("Informe a UF do endereço"), ctl("ENDER_NUMERO_DNE_UF"), tsIdentificacao);
        falta("ENDER_CEP", "Informe o CEP do endereço");
    }
    // 9.
    const QString email = CampoTexto(QStringLiteral("EMAIL_CIDADAO"));
    // Optional for everyone, but when filled it must be valid even if there is no admission, which
    // is why it stands outside the block above.
    if (!email.isEmpty() && !EmailValido(email)) erros.Adiciona(S("O e-mail informado é inválido"), ctl("EMAIL_CIDADAO"), tsIdentificacao);
    // 10. The first badly written name, alone.
    if (!erros.Vazia()) return;
    // Reached only when no other error was found. The three names are tried in this order, the
    // person first.
    const QList<QPair<const char*, const char*>> nomes{{"NOME_COMPLETO", "O nome do cidadão informado"},
                                                       {"NOME_COMPLETO_MAE", "O nome da mãe do cidadão informado"},
                                                       {"NOME_COMPLETO_PAI", "O nome do pai do cidadão informado"}};
    for (const auto& n : nomes) {
        // The trimmed text only decides whether there is a name to check; the format test receives
        // it as stored, with any spaces at the ends.
        const QString nome = cdsFicha->Value(QLatin1String(n.first)).toString();
        if (!nome.trimmed().isEmpty() && RegrasFichaEsus::NomeFormatoInvalido(nome)) {
            // Replaces the content of the error list instead of adding to it, and the break keeps
            // a second bad name from taking the place of the first.
            erros.Substitui(RegrasFichaEsus::MensagemNomeFormatoInvalido(S(n.second) + S(" está em um formato inválido! ")), ctl(n.first),
                            tsIdentificacao);
            break;
        }
    }
}

void TfrmAvaliacaoElegibilidadeAdmissao::PosGravacao(bool novo)
{
    Q_UNUSED(novo);
    // A record without a linked patient gives 0 here and there is nothing to bring up to date.
    const qint64 paciente = cdsFicha->Value(QStringLiteral("COD_PACIENTE")).toLongLong();
    if (paciente <= 0) return;
    // The way back of TomaPaciente for four of its fields: name, birth date, sex and CNS. It runs
    // for new and changed records alike, so a correction made in the form also reaches the
    // patient; the names of the parents, the race and the municipality are not sent.
    AtualizaPacienteFicha(paciente, {{QStringLiteral("NOME_PACIENTES"), cdsFicha->Value(QStringLiteral("NOME_COMPLETO"))},
                                     {QStringLiteral("NASC_PACIENTES"), cdsFicha->Value(QStringLiteral("DATA_NASCIMENTO"))},
                                     {QStringLiteral("SEXO_PACIENTES"), cdsFicha->Value(QStringLiteral("SEXO_CIDADAO"))},
                                     {QStringLiteral("NSUS"), cdsFicha->Value(QStringLiteral("CNS_CIDADAO"))}});
}
