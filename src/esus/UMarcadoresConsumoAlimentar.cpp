/*
 * Builds, fills and checks the food-consumption sheet on top of the shared sheet frame, whose
 * virtual members call back into this class. Static tables of columns and captions are turned into
 * option groups bound to cdsFicha, one tab per age band, so the dataset row is the state that
 * screen, check and save share. A new sheet can take its personal data from the patient register,
 * and after a save those data go back to the linked patient. The check works in stages: header and
 * personal data first, then the questions of the band given by the age in months, and last the
 * form of the name.
 */
#include "UMarcadoresConsumoAlimentar.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "ULayout.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralValidacao.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMarcadoresConsumoAlimentar);

namespace {

// Literals with accents go through UTF-8 here; column names are plain ASCII and use QLatin1String
// instead.
QString S(const char* t) { return QString::fromUtf8(t); }

using TOpcoes = QList<QPair<QString, QVariant>>;
// The three answer lists share one code space: 1 and 2 belong to this one, 4 to 6 to the times, 7
// to 11 to the consistency, and 3 means "Não sabe" in all of them. A new answer needs a code that
// none of the lists uses, or the stored value becomes ambiguous.
const TOpcoes& simNao()
{
    static const TOpcoes o{{S("Sim"), 1}, {S("Não"), 2}, {S("Não sabe"), 3}};
    return o;
}
// "Não sabe" is listed last but keeps code 3, so a code does not follow from the position in the
// list.
const TOpcoes& vezes()
{
    static const TOpcoes o{{S("1 vez"), 4}, {S("2 vezes"), 5}, {S("3 vezes ou mais"), 6}, {S("Não sabe"), 3}};
    return o;
}
const TOpcoes& consistencia()
{
    static const TOpcoes o{{S("Em pedaços"), 7}, {S("Amassada"), 8}, {S("Passada na peneira"), 9}, {S("Liquidificada"), 10},
                           {S("Só caldo"), 11}, {S("Não sabe"), 3}};
    return o;
}

// One question: the sheet column that stores the answer, the caption shown, and which answer list
// applies. The strings are literals, so the pointers stay valid for the whole run.
struct TQuestao {
    const char *coluna, *titulo;
    int tipo;   // 0 yes/no, 1 times, 2 consistency
};

// The table order is the order on screen, and the first entry is the control that an incomplete
// band names for the focus. Adding a row here adds the control and makes its answer mandatory, so
// the column must exist in the table.
const TQuestao kMenorSeis[] = {
    {"ATE_SEIS_TOMOU_LEITE_PEITO", "A criança ontem tomou leite do peito ? ", 0}, {"ATE_SEIS_MESES_MINGAU", "Mingau", 0},
    {"ATE_SEIS_MESES_AGUA_CHA", "Água/chá", 0}, {"ATE_SEIS_MESES_LEITE_VACA", "Leite de vaca", 0},
    {"ATE_SEIS_MESES_FORMULA_INFANTIL", "Fórmula Infantil", 0}, {"ATE_SEIS_MESES_SUCO_FRUTA", "Suco de fruta", 0},
    {"ATE_SEIS_MESES_FRUTA", "Fruta", 0}, {"ATE_SEIS_MESES_COMIDA_SAL", "Comida de sal (de panela, papa ou sopa)", 0},
    {"ATE_SEIS_MESES_OUTROS_ALIMEN", "Outros alimentos/bebidas", 0}};
// First inner page of the 6 to 23 months band. Its rows must be built before those of kConsumiu,
// because the check sends the user to this page and to its first question.
const TQuestao kLeiteFruta[] = {
    {"ATE_DOIS_ANOS_TOMOU_LEITE_PEITO", "A criança ontem tomou leite do peito?", 0},
    {"ATE_DOIS_ANOS_COMEU_FRUTA", "Ontem, a criança comeu fruta inteira, em pedaço ou amassada?", 0},
    {"ATE_DOIS_ANOS_QTDE_FRUTAS", "Se sim, quantas vezes?", 1},
    {"ATE_DOIS_ANOS_COMEU_COMIDA_SAL", "Ontem a criança comeu comida de sal (de panela, papa ou sopa)?", 0},
    {"ATE_DOIS_ANOS_QTDE_COMIDA_SAL", "Se sim, quantas vezes?", 1},
    {"ATE_DOIS_ANOS_COMIDA_OFERECIDA", "Se sim, essa comida foi oferecida:", 2}};
// Second inner page of the same band; its 14 questions join the 6 of kLeiteFruta in one list of
// 20, which is checked as a whole.
const TQuestao kConsumiu[] = {
    {"ATE_DOIS_ANOS_OUTRO_LEITE", "Outro leite que não o leite do peito", 0},
    {"ATE_DOIS_ANOS_MINGAU_COM_LEITE", "Mingau com leite", 0},
    {"ATE_DOIS_ANOS_IOGURTE", "Iogurte", 0},
    {"ATE_DOIS_ANOS_LEGUMES", "Legumes (não considerar temperos, batata e etc...)", 0},
    {"ATE_DOIS_ANOS_VEGET_FRUTA_LARAN", "Vegetal ou fruta de cor alaranjada ou folhas verdes escuras ", 0},
    {"ATE_DOIS_ANOS_VERDURA_DE_FOLHA", "Verdura de folha (alface, acelga, repolho)", 0},
    {"ATE_DOIS_ANOS_CARNE", "Carne (boi, frango, peixe, porco, miúdos, outras) ou ovo", 0},
    {"ATE_DOIS_ANOS_FIGADO", "Fígado", 0},
    {"ATE_DOIS_ANOS_FEIJAO", "Feijão", 0},
    {"ATE_DOIS_ANOS_ARROZ_BATATA", "Arroz, batata, inhame, aipim/macaxeira/mandioca, farinha ou macarrão", 0},
    {"ATE_DOIS_ANOS_HAMBURG_EMBUTIDOS", "Hambúrguer e/ou embutidos", 0},
    {"ATE_DOIS_ANOS_BEBIDAS_ADOCADAS", "Bebidas adoçadas", 0},
    {"ATE_DOIS_ANOS_MACARRAO_BISCOITO", "Macarrão instantâneo, salgadinhos de pacote ou biscoitos salgados", 0},
    {"ATE_DOIS_ANOS_BISCOITO_DOCES", "Biscoito recheado, doces ou guloseimas (balas, pirulitos, chiclete e etc...)", 0}};
// Questions for 24 months and over. The meals of the same tab are kept apart in kRefeicoes because
// they are check boxes, not option groups.
const TQuestao kMaiorDois[] = {
    {"MAIS_DOIS_ANOS_REFEIC_ASSIST_TV", "Você costuma realizar as refeições assistindo TV, no computador e/ou celular?", 0},
    {"MAIS_DOIS_ANOS_CONS_FEIJAO", "Feijão", 0},
    {"MAIS_DOIS_ANOS_CONS_FRUTAS", "Frutas Frescas (não considerar suce de frutas)", 0},
    {"MAIS_DOIS_ANOS_CONS_VERDURAS", "Verduras e/ou legumes", 0},
    {"MAIS_DOIS_ANOS_CONS_HAMBURGER", "Hambúrguer e/ou embutidos (presunto, mortadela, salame, linguiça, salsicha)", 0},
    {"MAIS_DOIS_ANOS_CONS_BEBIDAS", "Bebidas adoçadas", 0},
    {"MAIS_DOIS_ANOS_CONS_MACARRAO", "Macarrão instantâneo, salgadinhos ou biscoitos salgados", 0},
    {"MAIS_DOIS_ANOS_CONS_BISCOITO", "Biscoito recheado", 0}};
const QPair<const char*, const char*> kRefeicoes[] = {
    {"MAIS_DOIS_ANOS_REF_CAFE_MANHA", "Café da manhã"}, {"MAIS_DOIS_ANOS_REF_LANCHE_MANHA", "Lanche da manhã"},
    {"MAIS_DOIS_ANOS_REF_ALMOCO", "Almoço"},           {"MAIS_DOIS_ANOS_REF_LANCHE_TARDE", "Lanche da tarde"},
    {"MAIS_DOIS_ANOS_REF_JANTAR", "Jantar"},           {"MAIS_DOIS_ANOS_REF_CEIA", "Ceia"}};

} // namespace

// The default TCampos fits this table: it writes UUID_FICHA and has no origin or update column, so
// this is not a registration sheet and the text about updates is left unset.
TfrmMarcadoresConsumoAlimentar::TfrmMarcadoresConsumoAlimentar(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("MARCADORES_CONSUMO_ALIMENT"), QStringLiteral("FICHA_MARCADORES_CONSUMO_ALIMENTAR"), TCampos())
{
    setObjectName(QStringLiteral("frmMarcadoresConsumoAlimentar"));
    setWindowTitle(QStringLiteral("Marcadores de Consumo Alimentar"));
    // Loads all the sheets of one unit; the "?" is bound in FormShow. The search uses the same
    // filter and order, so a code chosen there belongs to this list.
    cdsFicha->CommandText = QStringLiteral("select * from MARCADORES_CONSUMO_ALIMENT where COD_UNIDADE = ? "
                                           "order by DATA_FICHA, COD, NOME_COMPLETO");
    cdsFicha->UpdateTableName = QStringLiteral("MARCADORES_CONSUMO_ALIMENT");
    // The trailing space matters: the code and a full stop are appended directly to this text.
    m_textos.codigoGerado = S("Ficha de Marcadores de consumo alimentar foi gerada com o código ");
    m_textos.erroGravar = S("Erro ao gravar ficha de marcadores de consumo aliementar!");
    m_textos.naoLocalizado = S("Marcador de consumo alimentar não localizado!");
    m_textos.exclusaoEmEdicao = S("Não é possível excluir, pois o registro está em edição");
    m_textos.confirmaExclusao = S("Confirma a exclusão da ficha de Marcadores de Consumo Alimentar ?");
    m_textos.nomePesquisa = S("Marcadores de Consumo Alimentar");
    // Must come after the base constructor, which creates cdsFicha, cabecalho and corpo, all used
    // while the controls are built.
    montaTela();
    AdicionaPesquisaProfissional();
    resize(900, 760);
}

void TfrmMarcadoresConsumoAlimentar::montaTela()
{
    dblkcbbLocalAtendimento = componente<QComboBox>(this, "dblkcbbLocalAtendimento");
    // Only the binding is made here; the items are read later by AtualizaLookups, since they
    // depend on the place stored in the sheet shown.
    DataBinding::bindComboBox(dblkcbbLocalAtendimento, cdsFicha, QStringLiteral("COD_LOCAL_ATENDIMENTO"));
    cabecalho->addWidget(rotulo(QStringLiteral("Local de Atend:"), dblkcbbLocalAtendimento, this), 4, 0);
    cabecalho->addWidget(dblkcbbLocalAtendimento, 4, 1, 1, 3);

    auto* g = new QGridLayout;
    corpo->addLayout(g);
    dbedtCodPaciente = EditaCampo(QStringLiteral("COD_PACIENTE"), 18, this);
    // The patient code cannot be typed: it is filled by TomaPaciente, together with the data that
    // belong to that patient.
    dbedtCodPaciente->setEnabled(false);
    dbedtCodPaciente->setMaximumWidth(100);
    btnVincularPaciente = botao<QPushButton>(this, "btnVincularPaciente", QStringLiteral("Vincular paciente cadastrado"));
    auto* lp = new QHBoxLayout;
    lp->addWidget(dbedtCodPaciente);
    lp->addWidget(btnVincularPaciente);
    lp->addStretch();
    g->addWidget(rotulo(QStringLiteral("Paciente"), dbedtCodPaciente, this), 0, 0);
    g->addLayout(lp, 0, 1, 1, 3);
    dbedtCnsCidadao = EditaCampo(QStringLiteral("CNS_CIDADAO"), 15, this, true);
    g->addWidget(rotulo(S("Nº do Cartão SUS"), dbedtCnsCidadao, this), 1, 0);
    g->addWidget(dbedtCnsCidadao, 1, 1);
    dbedtNomeCompleto = EditaCampo(QStringLiteral("NOME_COMPLETO"), 100, this);
    g->addWidget(rotulo(QStringLiteral("Nome completo"), dbedtNomeCompleto, this), 2, 0);
    g->addWidget(dbedtNomeCompleto, 2, 1, 1, 3);
    dbedtDataNascimento = DataCampo(QStringLiteral("DATA_NASCIMENTO"), this);
    g->addWidget(rotulo(QStringLiteral("Data de nasc."), dbedtDataNascimento, this), 3, 0);
    g->addWidget(dbedtDataNascimento, 3, 1);
    // The stored letters are the ones TomaPaciente accepts from the register, so PosGravacao can
    // write the value back without converting it.
    dbrgSexo = new TDBGrupoOpcoes(QStringLiteral("Sexo"), cdsFicha, QStringLiteral("SEXO_CIDADAO"),
                                  {{QStringLiteral("Masculino"), QStringLiteral("M")}, {QStringLiteral("Feminino"), QStringLiteral("F")}}, this, 2);
    g->addWidget(dbrgSexo, 3, 2, 1, 2);

    // Makes the option group of one question and binds it to its column. Type 0 gets yes/no, 1
    // gets times, and any other value falls to consistency.
    auto grupo = [this](const TQuestao& q, QWidget* pai) {
        const TOpcoes& o = q.tipo == 0 ? simNao() : q.tipo == 1 ? vezes() : consistencia();
        return new TDBGrupoOpcoes(S(q.titulo), cdsFicha, QLatin1String(q.coluna), o, pai, o.size());
    };
    // Puts a scrollable page inside pg and returns its inner layout. Callers use that layout's
    // parentWidget() as the parent of the questions, so that they scroll with the page, and add
    // the final stretch themselves. An empty title adds no label.
    auto pagina = [](QWidget* pg, const QString& titulo) {
        auto* area = new QScrollArea(pg);
        area->setWidgetResizable(true);
        auto* dentro = new QWidget(area);
        auto* l = new QVBoxLayout(dentro);
        if (!titulo.isEmpty()) l->addWidget(new QLabel(titulo, dentro));
        area->setWidget(dentro);
        (new QVBoxLayout(pg))->addWidget(area);
        return l;
    };
    pgcMarcadores = componente<QTabWidget>(this, "pgcMarcadores");
    tsMenorSeisMeses = new QWidget(pgcMarcadores);
    tsMenorSeisMeses->setObjectName(QStringLiteral("tsMenorSeisMeses"));
    QVBoxLayout* l1 = pagina(tsMenorSeisMeses, QStringLiteral("Ontem a criança consumiu: "));
    // The list keeps the table order, which is why front() in the check is the first question on
    // the tab.
    for (const TQuestao& q : kMenorSeis) {
        QuestoesMenorSeis << grupo(q, l1->parentWidget());
        l1->addWidget(QuestoesMenorSeis.back());
    }
    l1->addStretch();
    pgcMarcadores->addTab(tsMenorSeisMeses, S("Crianças menores de 6 meses"));

    tsSeisAVinteTresMeses = new QWidget(pgcMarcadores);
    tsSeisAVinteTresMeses->setObjectName(QStringLiteral("tsSeisAVinteTresMeses"));
    pgcSeisAVinteTres = componente<QTabWidget>(tsSeisAVinteTresMeses, "pgcSeisAVinteTres");
    (new QVBoxLayout(tsSeisAVinteTresMeses))->addWidget(pgcSeisAVinteTres);
    auto* inner1 = new QWidget(pgcSeisAVinteTres);
    QVBoxLayout* l2 = pagina(inner1, QString());
    for (const TQuestao& q : kLeiteFruta) {
        QuestoesSeisAVinteTres << grupo(q, l2->parentWidget());
        l2->addWidget(QuestoesSeisAVinteTres.back());
    }
    l2->addStretch();
    pgcSeisAVinteTres->addTab(inner1, QStringLiteral("Leite, fruta e comida de sal"));
    auto* inner2 = new QWidget(pgcSeisAVinteTres);
    QVBoxLayout* l3 = pagina(inner2, QString());
    // Appended to the list already filled from kLeiteFruta, so front() still points to a question
    // on the first inner page.
    for (const TQuestao& q : kConsumiu) {
        QuestoesSeisAVinteTres << grupo(q, l3->parentWidget());
        l3->addWidget(QuestoesSeisAVinteTres.back());
    }
    l3->addStretch();
    pgcSeisAVinteTres->addTab(inner2, QStringLiteral("Ontem a criança consumiu"));
    pgcMarcadores->addTab(tsSeisAVinteTresMeses, S("Crianças de 6 a 23 meses"));

    tsMaiorDoisAnos = new QWidget(pgcMarcadores);
    tsMaiorDoisAnos->setObjectName(QStringLiteral("tsMaiorDoisAnos"));
    QVBoxLayout* l4 = pagina(tsMaiorDoisAnos, QStringLiteral("Ontem, você consumiu:"));
    for (const TQuestao& q : kMaiorDois) {
        QuestoesMaiorDois << grupo(q, l4->parentWidget());
        l4->addWidget(QuestoesMaiorDois.back());
    }
    auto* refeicoes = new QGroupBox(S("Quais refeições você faz ao longo do dia?"), l4->parentWidget());
    auto* lr = new QGridLayout(refeicoes);
    int i = 0;
    for (const auto& r : kRefeicoes) {
        Refeicoes << new TDBCheckEsus(S(r.second), cdsFicha, QLatin1String(r.first), refeicoes);
        // Three meals per row: "Jantar" has i = 4 and lands in row 4 / 3 = 1, column 4 % 3 = 1.
        lr->addWidget(Refeicoes.back(), i / 3, i % 3);
        ++i;
    }
    l4->addWidget(refeicoes);
    l4->addStretch();
    pgcMarcadores->addTab(tsMaiorDoisAnos, S("Crianças com 2 anos ou mais, adolescentes, adultos, gestantes e idosos"));
    corpo->addWidget(pgcMarcadores, 1);

    // Coming back to the middle tab starts again at its first inner page, whatever page was open
    // before.
    connect(pgcMarcadores, &QTabWidget::currentChanged, this, [this](int) {
        if (pgcMarcadores->currentWidget() == tsSeisAVinteTresMeses) pgcSeisAVinteTres->setCurrentIndex(0);
    });
    connect(btnVincularPaciente, &QPushButton::clicked, this, &TfrmMarcadoresConsumoAlimentar::VinculaPaciente);
    // Saving or cancelling changes the dataset state without necessarily moving to another record,
    // so the link button has to follow the state as well as AoMover.
    connect(cdsFicha, &TClientDataSet::stateChanged, this, &TfrmMarcadoresConsumoAlimentar::AjustaEdicao);
}

// The unit is bound before the base runs its show steps, because the command cannot be opened
// without its parameter. It is taken again at each show, so a change of unit is picked up.
void TfrmMarcadoresConsumoAlimentar::FormShow(QObject* Sender)
{
    cdsFicha->SetParams({dmConexao->CodigoUnidade.toInt()});
    TfrmFichaEsus::FormShow(Sender);
}

void TfrmMarcadoresConsumoAlimentar::MostraPrimeiraAba() { pgcMarcadores->setCurrentWidget(tsMenorSeisMeses); }

// Runs for the record shown. The places are refreshed because the list must contain the one this
// sheet stores; otherwise the combo would have no selected item and the check would refuse the
// sheet.
void TfrmMarcadoresConsumoAlimentar::AoMover()
{
    AtualizaLookups();
    AjustaEdicao();
}

void TfrmMarcadoresConsumoAlimentar::AtualizaLookups()
{
    AbreLocaisAtendimento(dblkcbbLocalAtendimento, QStringLiteral("COD_LOCAL_ATENDIMENTO"));
}

// A patient can be linked only while the sheet is new; once it is saved the link stays as it was
// stored.
void TfrmMarcadoresConsumoAlimentar::AjustaEdicao() { btnVincularPaciente->setEnabled(FichaNova()); }

// The state is tested here too, not only through the button. A cancelled search leaves the code
// empty, which converts to 0 and changes nothing.
void TfrmMarcadoresConsumoAlimentar::VinculaPaciente()
{
    if (!FichaNova()) return;
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.trimmed().toLongLong() > 0) TomaPaciente(codigo.toLongLong());
}

// Copies the patient's data into the new sheet, replacing what was typed in those fields. An
// unknown code leaves the sheet as it was.
void TfrmMarcadoresConsumoAlimentar::TomaPaciente(qint64 codigo)
{
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select CODI_PACIENTES, NSUS, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
        {codigo});
    // The new-sheet test is repeated right before the writes, so this path does not overwrite a
    // sheet already saved.
    if (linhas.isEmpty() || !FichaNova()) return;
    const QVariantList& p = linhas.front();
    cdsFicha->SetValue(QStringLiteral("COD_PACIENTE"), p.value(0));
    // Trimmed and cut to the 15 characters that the edit accepts; the name below is cut to 100 in
    // the same way.
    cdsFicha->SetValue(QStringLiteral("CNS_CIDADAO"), p.value(1).toString().trimmed().left(15));
    cdsFicha->SetValue(QStringLiteral("NOME_COMPLETO"), p.value(2).toString().trimmed().left(100));
    cdsFicha->SetValue(QStringLiteral("DATA_NASCIMENTO"), p.value(3));
    // " f " becomes "F"; anything other than F or M is stored as null, so the check then asks for
    // the sex instead of keeping an unknown letter.
    const QString sexo = p.value(4).toString().trimmed().toUpper();
    cdsFicha->SetValue(QStringLiteral("SEXO_CIDADAO"), sexo == QLatin1String("F") || sexo == QLatin1String("M") ? QVariant(sexo) : QVariant());
}

QString TfrmMarcadoresConsumoAlimentar::ExecutaPesquisaFichas()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME_COMPLETO"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("DATA_FICHA"), QStringLiteral("Data do cadastro"), QStringLiteral("C"), 120);
    // Fills the "?" of the search SQL below, limiting the result to sheets of the current unit.
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    return p->Pesquisa(QStringLiteral("Marcadores de Consumo Alimentar"), QStringLiteral("COD"), QStringLiteral("NOME_COMPLETO"),
                       QStringLiteral("select COD, NOME_COMPLETO, DATA_FICHA from MARCADORES_CONSUMO_ALIMENT where COD_UNIDADE = ? "
                                      "order by DATA_FICHA, COD, NOME_COMPLETO"),
                       false);
}

// Whole months from midnight of the birth date to the given moment, with a mean month of 365.25 /
// 12 = 30.4375 days, truncated. At midnight, 182 days give 5.98, so 5, and 183 give 6.01, so 6;
// the 24th month is reached at 730.5 days. The result can therefore differ by a day or so from the
// calendar. An invalid date gives 0, which is the youngest band, so callers must reject it first.
int TfrmMarcadoresConsumoAlimentar::IdadeMeses(const QDate& nascimento, const QDateTime& agora)
{
    if (!nascimento.isValid() || !agora.isValid()) return 0;
    const double dias = double(QDateTime(nascimento, QTime(0, 0)).secsTo(agora)) / 86400.0;
    return int(dias / 30.4375);
}

// Errors of the header and personal data are gathered and shown together. The age band is examined
// only when that list is empty, since it needs a valid birth date, and the name's form only when
// the band is complete.
void TfrmMarcadoresConsumoAlimentar::ValidaFicha(TListaErrosFicha& erros)
{
    LimpaControleAtivo();   // the first field named gets the focus
    const QDate dataFicha = CampoData(QStringLiteral("DATA_FICHA"));
    // One server moment serves both the birth-date rule and the age, so the workstation's clock
    // has no influence and the two cannot disagree.
    const QDateTime agora = TFuncaoGeral::DataHoraServidor();
    // 1. 2.
    RegrasFichaEsus::TTextosData t;
    t.vazia = QStringLiteral("Informe a data da ficha");
    t.posterior = QStringLiteral("Data da ficha não pode ser posterior a data atual");
    // The number of days goes between the two parts, hence their inner spaces: with 7 days the
    // text reads "anterior a 7 dias da data atual".
    t.anteriorNovaInicio = QStringLiteral("Data da ficha não pode ser anterior a ");
    t.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    t.anteriorSalvaInicio = QStringLiteral("Data da ficha não pode ser a ");
    t.anteriorSalvaFim = QStringLiteral(" dias do lançamento ");
    // A missing CBO gets the same text as a missing professional, because the CBO is filled in by
    // choosing the professional.
    ValidaCabecalho(erros, t, QStringLiteral("Informe o profissional"), QStringLiteral("Informe o profissional"),
                    S("CBO do profissional informado é inválido na ficha de marcadores de consumo alimentar"));
    // 3. 4.
    const QString cns = CampoTexto(QStringLiteral("CNS_CIDADAO"));
    // The card number is optional: an empty one passes, and only a filled one is validated.
    if (!cns.isEmpty() && !TFuncaoGeral::ValidaCNS(cns)) erros.Adiciona(S("Cartão SUS do cidadão digitado é inválido"), dbedtCnsCidadao);
    if (CampoTexto(QStringLiteral("NOME_COMPLETO")).isEmpty()) erros.Adiciona(S("Informe o nome do cidadão"), dbedtNomeCompleto);
    // 5.
    const QDate nascimento = CampoData(QStringLiteral("DATA_NASCIMENTO"));
    // The order matters: one message at most is given for the birth date, and the comparisons with
    // the sheet date are skipped when that date is itself missing, as the header check already
    // reports it.
    if (!nascimento.isValid())
        erros.Adiciona(S("Informe a data de nascimento do cidadão"), dbedtDataNascimento);
    else if (nascimento > agora.date())
        erros.Adiciona(S("A data de nascimento do cidadão não pode ser maior que a data atual"), dbedtDataNascimento);
    else if (dataFicha.isValid() && nascimento > dataFicha)
        erros.Adiciona(S("A data de nascimento do cidadão não pode ser maior que a data do atendimento"), dbedtDataNascimento);
    else if (dataFicha.isValid() && nascimento < RegrasFichaEsus::LimiteNascimento(dataFicha))
        erros.Adiciona(S("Data de nascimento do cidadão não pode ser anterior a ")
                           + RegrasFichaEsus::LimiteNascimento(dataFicha).toString(QStringLiteral("dd/MM/yyyy")),
                       dbedtDataNascimento);
    // 6. 7.
    if (CampoTexto(QStringLiteral("SEXO_CIDADAO")).isEmpty()) erros.Adiciona(S("Informe o sexo do cidadão"), dbrgSexo);
    // A stored code is not enough: an index below 0 means that no item of the list is selected, so
    // a place the combo cannot show is refused too.
    if (CampoTexto(QStringLiteral("COD_LOCAL_ATENDIMENTO")).isEmpty() || dblkcbbLocalAtendimento->currentIndex() < 0)
        erros.Adiciona(S("Informe o local de atendimento"), dblkcbbLocalAtendimento);
    if (!erros.Vazia()) return;
    // 8. The questions of the citizen's age band.
    const int meses = IdadeMeses(nascimento, agora);
    // Null is the mark of an unanswered question; "Não sabe" has code 3 and so counts as an
    // answer.
    auto faltaGrupo = [](const QList<TDBGrupoOpcoes*>& grupos) {
        for (TDBGrupoOpcoes* g : grupos)
            if (g->Valor().isNull()) return true;
        return false;
    };
    // The bands have no gap between them: 5 falls here, 6 and 23 in the middle one, 24 in the
    // last. Only the tab of the current band is examined, so answers left on another tab neither
    // block nor satisfy the check.
    if (meses < 6 && faltaGrupo(QuestoesMenorSeis)) {
        pgcMarcadores->setCurrentWidget(tsMenorSeisMeses);
        erros.Adiciona(S("Todos as questões da aba \"Crianças menores de 6 meses\" devem ser respondidas."), QuestoesMenorSeis.front(),
                       tsMenorSeisMeses);
    } else if (meses >= 6 && meses <= 23 && faltaGrupo(QuestoesSeisAVinteTres)) {
        pgcMarcadores->setCurrentWidget(tsSeisAVinteTresMeses);
        // Set explicitly because currentChanged does not fire when the middle tab is already the
        // current one, and the question named for the focus is on the first inner page.
        pgcSeisAVinteTres->setCurrentIndex(0);
        erros.Adiciona(S("Todos as questões da aba \"Crianças de 6 a 23 meses\" devem ser respondidas."), QuestoesSeisAVinteTres.front(),
                       tsSeisAVinteTresMeses);
    } else if (meses >= 24) {
        bool falta = faltaGrupo(QuestoesMaiorDois);
        // The meals count as questions of this band: one box whose value is null makes the tab
        // incomplete, even with all the groups answered.
        for (TDBCheckEsus* c : Refeicoes) falta = falta || c->Valor().isNull();
        if (falta) pgcMarcadores->setCurrentWidget(tsMaiorDoisAnos);
        if (falta)
            erros.Adiciona(S("Todos as questões da aba \"Crianças com 2 anos ou mais, adolescentes, adultos, gestantes e idosos\" devem ser "
                             "respondidas."),
                           QuestoesMaiorDois.front(), tsMaiorDoisAnos);
    }
    if (!erros.Vazia()) return;
    // 9.
    if (RegrasFichaEsus::NomeFormatoInvalido(cdsFicha->Value(QStringLiteral("NOME_COMPLETO")).toString()))
        erros.Substitui(RegrasFichaEsus::MensagemNomeFormatoInvalido(S("O nome do cidadão informado está em um formato inválido! ")),
                        dbedtNomeCompleto);
}

// Runs after the sheet is applied and makes the reverse trip of TomaPaciente. The novo flag is
// ignored, so saving an edit to an old sheet also updates the patient with that sheet's values.
void TfrmMarcadoresConsumoAlimentar::PosGravacao(bool novo)
{
    Q_UNUSED(novo);
    const qint64 paciente = cdsFicha->Value(QStringLiteral("COD_PACIENTE")).toLongLong();
    // A sheet typed without linking a patient has a null code, which reads as 0, and there is
    // nothing to update.
    if (paciente <= 0) return;
    AtualizaPacienteFicha(paciente, {{QStringLiteral("NOME_PACIENTES"), cdsFicha->Value(QStringLiteral("NOME_COMPLETO"))},
                                     {QStringLiteral("NASC_PACIENTES"), cdsFicha->Value(QStringLiteral("DATA_NASCIMENTO"))},
                                     {QStringLiteral("SEXO_PACIENTES"), cdsFicha->Value(QStringLiteral("SEXO_CIDADAO"))},
                                     {QStringLiteral("NSUS"), cdsFicha->Value(QStringLiteral("CNS_CIDADAO"))}});
}
