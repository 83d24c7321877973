// The tab "Atenção Básica": the primary-care (e-SUS AB) fields of the FAA
// that the consultation belongs to, its four lists, the pregnancy checks,
// the team list, the dentist test and the checks run before a save.
#include "UConsultaMedica.h"
#include "UConsultaMedicaInterno.h"

#include "Db.h"
#include "Dialogs.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralUtil.h"
#include "UPesq_Generica.h"
#include "ufrmMultiSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace consulta_interno;

namespace {

// Returns an empty string both for a closed or empty dataset and for a null or blank field, so
// callers test just isEmpty(). Values come back trimmed, so a field holding only spaces counts as
// not filled in. The pre-save checks and the cache key in AtualizaEquipes both rest on this.
QString texto(TClientDataSet* ds, const char* campo)
{
    if (!ds->Active() || ds->IsEmpty()) return QString();
    return ds->FieldByName(QLatin1String(campo))->AsString().trimmed();
}

// Fills a lookup box from a dataset: the code as data, the description shown.
void preencheCombo(QComboBox* combo, TClientDataSet* ds, const char* descricao)
{
    // The current code is kept before the clear so the same choice can be found again in the new
    // list, whatever its new position.
    const QVariant atual = combo->currentData();
    // Signals stay blocked while the box is emptied and refilled; otherwise the passing index
    // changes would look like choices made by the user.
    combo->blockSignals(true);
    combo->clear();
    // Index 0 is an empty line with no code, which lets the user leave the field blank and serves
    // as the fallback below.
    combo->addItem(QString(), QVariant());
    // With a closed dataset the box ends up with just the empty line. Rows are read by index
    // through RowValue, so the dataset's current record doesn't move.
    if (ds->Active())
        for (int i = 0; i < ds->RecordCount(); ++i)
            combo->addItem(ds->RowValue(i, ds->FieldByName(QLatin1String(descricao))->Index()).toString(),
                           ds->RowValue(i, ds->FieldByName(QStringLiteral("COD"))->Index()));
    // findData gives -1 when the old code is no longer in the list, and qMax turns that into 0,
    // the empty line. For example, with code 7 selected and a new list of 3 and 5, the box shows
    // blank.
    combo->setCurrentIndex(qMax(0, combo->findData(atual)));
    combo->blockSignals(false);
    // The refill was silent, so the bound link is notified by hand. This matters when the record
    // holds a code that the old list lacked and the new one has. A box without a binding has no
    // link and is skipped.
    if (TFieldDataLink* l = DataBinding::linkOf(combo)) Q_EMIT l->dataChanged();
}

} // namespace

// Builds the tab once: datasets first, then the widgets page by page, then bindings and click
// handlers. The order matters, because the grids are created on the list datasets and the bindings
// need the controls to exist. The lookup boxes get their rows later, in preencheCombosEsus.
void TfrmConsultaMedica::montaAtencaoBasica()
{
    // The "or cod = ?" part takes the code already stored in the FAA, so an old record still shows
    // its place after that place has been made inactive.
    cdsLocalAtend = listaLeitura(this, "cdsLocalAtend",
                                 QStringLiteral("select cod, descricao, ativo from local_atendimento "
                                                "where ativo = 'S' or cod = ? order by descricao"));
    cdsTipoAtendAB = listaLeitura(this, "cdsTipoAtendAB",
                                  QStringLiteral("select cod, descricao, ativo from tipo_atendimento_ab "
                                                 "where ativo = 'S' or cod = ? order by descricao"));
    // Created without SQL because its text depends on the integration version, which
    // preencheCombosEsus reads each time it runs.
    cdsTipoConsOdonto = listaLeitura(this, "cdsTipoConsOdonto", QString());
    // Also without SQL here: AtualizaEquipes composes it from the unit, the professional and the
    // team of the FAA.
    cdsConsLookupEquipes = listaLeitura(this, "cdsConsLookupEquipes", QString());
    // Serves both CIAP2 boxes. It takes the conditions with lista_principal 'N', while the grid of
    // evaluated conditions picks from those with 'S', so the two never offer the same row. The
    // parameter is the patient's sex; conditions with a null disp_sexo suit everybody.
    sdsLookupCIAP2 = listaLeitura(this, "sdsLookupCIAP2",
        QStringLiteral("select cod, codigo_ciap, descricao, disp_sexo, "
                       "coalesce(codigo_ciap, '') || ' - ' || coalesce(descricao, '') descricao_completa "
                       "from condicao_avaliada where lista_principal = 'N' "
                       "and (disp_sexo is null or disp_sexo = ?) order by descricao"));
    // The lists with the descriptions shown beside their codes (never written).
    const auto lista = [](TClientDataSet* ds, const char* tabela, const char* item, const char* itens, const char* extra) {
        // %1 is the link table, %2 its item column, %3 optional extra columns and %4 the table
        // with the descriptions. The first call below gives "select l.cod_atend,
        // l.COD_COND_AVALIADA, t.descricao, t.disp_sexo from ATENDNOVO_CONDICAO_AVALIADA l join
        // CONDICAO_AVALIADA t on t.cod = l.COD_COND_AVALIADA ...". The single parameter is the
        // FAA's code.
        ds->CommandText = QStringLiteral("select l.cod_atend, l.%2, t.descricao%3 from %1 l join %4 t on t.cod = l.%2 "
                                         "where l.cod_atend = ? order by t.descricao")
                              .arg(QLatin1String(tabela), QLatin1String(item), QLatin1String(extra), QLatin1String(itens));
        // The select joins two tables, so the one that receives the changes has to be named: the
        // link table, not the table of descriptions.
        ds->UpdateTableName = QLatin1String(tabela);
    };
    // This is the one list that also loads disp_sexo, since ValidaAtencaoBasica compares it with
    // the patient's sex. The extra text begins with its own comma because it goes straight after
    // t.descricao.
    lista(cdsProbCondAvaliada, "ATENDNOVO_CONDICAO_AVALIADA", "COD_COND_AVALIADA", "CONDICAO_AVALIADA", ", t.disp_sexo");
    lista(cdsCondutaAtend, "ATENDNOVO_CONDUTA_ATEND", "COD_CONDUTA_ATEND", "CONDUTA_ATENDIMENTO", "");
    lista(cdsCondutaAtendOdonto, "ATENDNOVO_CONDUTA_ATEND_ODONTO", "COD_CONDUTA_ATEND_ODONTO", "CONDUTA_ATENDIMENTO_ODONTO",
          "");
    lista(cdsTipoAtendVigil, "ATENDNOVO_VIGILANC_SAUDE_BUCAL", "COD_TIPO_VIGILANCIA_SAUDE_BUCAL",
          "TIPO_VIGILANCIA_SAUDE_BUCAL", "");

    tbshtAtencaoBasica = componente<QWidget>(this, "tbshtAtencaoBasica");
    QWidget* p = tbshtAtencaoBasica;
    dblcLocalAtend = componente<QComboBox>(p, "dblcLocalAtend");
    dblcTipoAtendAB = componente<QComboBox>(p, "dblcTipoAtendAB");
    dblcbEquipe = componente<QComboBox>(p, "dblcbEquipe");
    pgctrlAtencaoBasica = componente<QTabWidget>(p, "pgctrlAtencaoBasica");
    {
        // Three label and box pairs fill the six columns of row 0; the inner tabs span all six
        // below, so these three fields stay visible whichever page is open.
        auto* g = new QGridLayout(p);
        g->addWidget(rotulo(QStringLiteral("Local de Atendimento"), dblcLocalAtend, p), 0, 0);
        g->addWidget(dblcLocalAtend, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Tipo Atendimento"), dblcTipoAtendAB, p), 0, 2);
        g->addWidget(dblcTipoAtendAB, 0, 3);
        g->addWidget(rotulo(QStringLiteral("Equipe"), dblcbEquipe, p), 0, 4);
        g->addWidget(dblcbEquipe, 0, 5);
        g->addWidget(pgctrlAtencaoBasica, 1, 0, 1, 6);
    }
    // Each of the four grids shows the item code and the description, and only the name of the
    // code column differs from one to the next.
    auto listaGrade = [this](QWidget* pai, const char* nome, TClientDataSet* ds, const char* campo) {
        return gradeLista(pai, nome, ds, {QLatin1String(campo), QStringLiteral("DESCRICAO")},
                          {QStringLiteral("Cód."), QStringLiteral("Descrição")}, this);
    };
    // The last two parameters are references to pointers, so the lambda fills the form's own
    // button members; the connect calls further down depend on that.
    auto botoes = [](QWidget* pai, const char* add, const char* del, QToolButton*& a, QToolButton*& d) {
        a = botao<QToolButton>(pai, add, QStringLiteral("+"));
        d = botao<QToolButton>(pai, del, QStringLiteral("-"));
    };

    // "Atendimento Individual"
    tbshtAtendIndividual = componente<QWidget>(pgctrlAtencaoBasica, "tbshtAtendIndividual");
    // q is the parent of the page being built and is pointed at the next page before that page's
    // controls are created.
    QWidget* q = tbshtAtendIndividual;
    grdCondAvaliada = listaGrade(q, "grdCondAvaliada", cdsProbCondAvaliada, "COD_COND_AVALIADA");
    grdCondutaAtend = listaGrade(q, "grdCondutaAtend", cdsCondutaAtend, "COD_CONDUTA_ATEND");
    botoes(q, "sbtnAddCondAvaliada", "sbtnDelCondAvaliada", sbtnAddCondAvaliada, sbtnDelCondAvaliada);
    botoes(q, "sbtnAddCondutaAtend", "sbtnDelCondutaAtend", sbtnAddCondutaAtend, sbtnDelCondutaAtend);
    dblcCiap2_1 = componente<QComboBox>(q, "dblcCiap2_1");
    dblcCiap2_2 = componente<QComboBox>(q, "dblcCiap2_2");
    sbtPesq = botaoPesquisa(q, "sbtPesq");
    sbtPesqCiap2_2 = botaoPesquisa(q, "sbtPesqCiap2_2");
    dblcCid10 = componente<QLineEdit>(q, "dblcCid10");
    sbtPesqCid = botaoPesquisa(q, "sbtPesqCid");
    // The CID10 box and its button are hidden but remain part of the tab: the box is still bound
    // to the field, and a CID10 present in the FAA still counts as an evaluated condition in
    // ValidaAtencaoBasica.
    dblcCid10->hide();
    sbtPesqCid->hide();
    {
        auto* g = new QGridLayout(q);
        g->addWidget(new QLabel(QStringLiteral("Condição Avaliada"), q), 0, 0);
        g->addWidget(sbtnAddCondAvaliada, 0, 1);
        g->addWidget(sbtnDelCondAvaliada, 0, 2);
        g->addWidget(grdCondAvaliada, 1, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Conduta"), q), 0, 3);
        g->addWidget(sbtnAddCondutaAtend, 0, 4);
        g->addWidget(sbtnDelCondutaAtend, 0, 5);
        g->addWidget(grdCondutaAtend, 1, 3, 1, 3);
        g->addWidget(rotulo(QStringLiteral("CIAP2-01:"), dblcCiap2_1, q), 2, 0);
        g->addWidget(dblcCiap2_1, 2, 1, 1, 4);
        g->addWidget(sbtPesq, 2, 5);
        g->addWidget(rotulo(QStringLiteral("CIAP2-02:"), dblcCiap2_2, q), 3, 0);
        g->addWidget(dblcCiap2_2, 3, 1, 1, 4);
        g->addWidget(sbtPesqCiap2_2, 3, 5);
        g->addWidget(rotulo(QStringLiteral("CID10-01:"), dblcCid10, q), 4, 0);
        g->addWidget(dblcCid10, 4, 1, 1, 4);
        g->addWidget(sbtPesqCid, 4, 5);
    }
    // "Atendimento Odontologico"
    tbshtAtendOdonto = componente<QWidget>(pgctrlAtencaoBasica, "tbshtAtendOdonto");
    // From here on q is the dental page, so controls created below belong to it and no longer to
    // the individual page.
    q = tbshtAtendOdonto;
    dblcTipoConsOdonto = componente<QComboBox>(q, "dblcTipoConsOdonto");
    grdCondutaOdonto = listaGrade(q, "grdCondutaOdonto", cdsCondutaAtendOdonto, "COD_CONDUTA_ATEND_ODONTO");
    grdVigilancia = listaGrade(q, "grdVigilancia", cdsTipoAtendVigil, "COD_TIPO_VIGILANCIA_SAUDE_BUCAL");
    botoes(q, "sbtnAddCondutaAtendOdonto", "sbtnDelCondutaAtendOdonto", sbtnAddCondutaAtendOdonto, sbtnDelCondutaAtendOdonto);
    botoes(q, "sbtnAddVigilanciaSaudeBucal", "sbtnDelVigilanciaSaudeBucal", sbtnAddVigilanciaSaudeBucal,
           sbtnDelVigilanciaSaudeBucal);
    auto* grpFornec = componente<QGroupBox>(q, "grpFornecimento");
    grpFornec->setTitle(QStringLiteral(" Fornecimento "));
    chkFornecEscova = botao<QCheckBox>(grpFornec, "chkFornecEscova", QStringLiteral("Escova dental"));
    chkFornecCreme = botao<QCheckBox>(grpFornec, "chkFornecCreme", QStringLiteral("Creme dental"));
    chkFornecFio = botao<QCheckBox>(grpFornec, "chkFornecFio", QStringLiteral("Fio dental"));
    {
        auto* h = new QHBoxLayout(grpFornec);
        for (QWidget* w : {chkFornecEscova, chkFornecCreme, chkFornecFio}) h->addWidget(w);
        auto* g = new QGridLayout(q);
        g->addWidget(rotulo(QStringLiteral("Tipo Consulta Odontológica:"), dblcTipoConsOdonto, q), 0, 0);
        g->addWidget(dblcTipoConsOdonto, 0, 1, 1, 5);
        g->addWidget(new QLabel(QStringLiteral("Conduta Odontológica"), q), 1, 0);
        g->addWidget(sbtnAddCondutaAtendOdonto, 1, 1);
        g->addWidget(sbtnDelCondutaAtendOdonto, 1, 2);
        g->addWidget(grdCondutaOdonto, 2, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Vigilância em Saúde Bucal"), q), 1, 3);
        g->addWidget(sbtnAddVigilanciaSaudeBucal, 1, 4);
        g->addWidget(sbtnDelVigilanciaSaudeBucal, 1, 5);
        g->addWidget(grdVigilancia, 2, 3, 1, 3);
        g->addWidget(grpFornec, 3, 0, 1, 6);
    }
    // "Gestação"
    tbshtGestacao = componente<QWidget>(pgctrlAtencaoBasica, "tbshtGestacao");
    q = tbshtGestacao;
    edtDUM = componente<QLineEdit>(q, "edtDUM");
    edtIdadeGestacional = componente<QLineEdit>(q, "edtIdadeGestacional");
    edtGestasPrevias = componente<QLineEdit>(q, "edtGestasPrevias");
    edtPartos = componente<QLineEdit>(q, "edtPartos");
    // Two characters allow at most 99; the narrower range for the gestational age is checked in
    // edtIdadeGestacionalExit.
    for (QLineEdit* e : {edtIdadeGestacional, edtGestasPrevias, edtPartos}) e->setMaxLength(2);
    rgAleitamento = componente<QComboBox>(q, "rgAleitamento");
    // The empty first entry carries no code and stands for "not informed", which is different from
    // "Inexistente".
    rgAleitamento->addItem(QString(), QVariant());
    const QStringList aleitamento = {QStringLiteral("Exclusivo"), QStringLiteral("Predominante"),
                                     QStringLiteral("Complementado"), QStringLiteral("Inexistente")};
    // The stored code is the position plus one: "Exclusivo" is 1 and "Inexistente" is 4.
    // Reordering the texts would change the meaning of codes already saved.
    for (int i = 0; i < aleitamento.size(); ++i) rgAleitamento->addItem(aleitamento[i], i + 1);
    {
        auto* g = new QGridLayout(q);
        g->addWidget(rotulo(QStringLiteral("Data Últ. Menstruação:"), edtDUM, q), 0, 0);
        g->addWidget(edtDUM, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Idade Gestacional:"), edtIdadeGestacional, q), 0, 2);
        g->addWidget(edtIdadeGestacional, 0, 3);
        g->addWidget(rotulo(QStringLiteral("Gestas Prévias:"), edtGestasPrevias, q), 1, 0);
        g->addWidget(edtGestasPrevias, 1, 1);
        g->addWidget(rotulo(QStringLiteral("Qtde. Partos:"), edtPartos, q), 1, 2);
        g->addWidget(edtPartos, 1, 3);
        g->addWidget(rotulo(QStringLiteral(" Aleitamento materno "), rgAleitamento, q), 2, 0);
        g->addWidget(rgAleitamento, 2, 1);
    }
    pgctrlAtencaoBasica->addTab(tbshtAtendIndividual, QStringLiteral("Atendimento Individual"));
    pgctrlAtencaoBasica->addTab(tbshtAtendOdonto, QStringLiteral("Atendimento Odontologico"));
    pgctrlAtencaoBasica->addTab(tbshtGestacao, QStringLiteral("Gestação"));

    // The FAA's single fields.
    DataBinding::bindComboBox(dblcLocalAtend, cdsRecepcao, QStringLiteral("COD_LOCAL_ATEND"));
    // All single fields are bound to cdsRecepcao, the same dataset that the checks read, so
    // ValidaAtencaoBasica looks at the record's values and not at the boxes.
    DataBinding::bindComboBox(dblcTipoAtendAB, cdsRecepcao, QStringLiteral("COD_TIPO_ATEND_AB"));
    DataBinding::bindComboBox(dblcbEquipe, cdsRecepcao, QStringLiteral("COD_EQUIPE"));
    DataBinding::bindComboBox(dblcCiap2_1, cdsRecepcao, QStringLiteral("CIAP2_01"));
    DataBinding::bindComboBox(dblcCiap2_2, cdsRecepcao, QStringLiteral("CIAP2_02"));
    DataBinding::bindComboBox(dblcTipoConsOdonto, cdsRecepcao, QStringLiteral("COD_TIPO_CONSULTA_ODONTO"));
    DataBinding::bindComboBox(rgAleitamento, cdsRecepcao, QStringLiteral("COD_ALEITAMENTO_MATERNO"));
    DataBinding::bindCheckBox(chkFornecEscova, cdsRecepcao, QStringLiteral("FORNEC_ESCOVA_DENTAL"));
    DataBinding::bindCheckBox(chkFornecCreme, cdsRecepcao, QStringLiteral("FORNEC_CREME_DENTAL"));
    DataBinding::bindCheckBox(chkFornecFio, cdsRecepcao, QStringLiteral("FORNEC_FIO_DENTAL"));
    DataBinding::bindEdit(dblcCid10, cdsRecepcao, QStringLiteral("CID10"));
    DataBinding::bindEdit(edtDUM, cdsRecepcao, QStringLiteral("DUM_GESTANTE"));
    DataBinding::bindEdit(edtIdadeGestacional, cdsRecepcao, QStringLiteral("IDADE_GESTACIONAL"));
    DataBinding::bindEdit(edtGestasPrevias, cdsRecepcao, QStringLiteral("GESTAS_PREVIAS"));
    DataBinding::bindEdit(edtPartos, cdsRecepcao, QStringLiteral("PARTOS"));

    // The add buttons open a multiple selection for their list and the delete buttons remove its
    // current row; each pair must point at the dataset shown in the grid beside it.
    connect(sbtnAddCondAvaliada, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtnAddCondAvaliadaClick);
    connect(sbtnAddCondutaAtend, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtnAddCondutaAtendClick);
    connect(sbtnAddCondutaAtendOdonto, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtnAddCondutaAtendOdontoClick);
    connect(sbtnAddVigilanciaSaudeBucal, &QToolButton::clicked, this,
            &TfrmConsultaMedica::sbtnAddVigilanciaSaudeBucalClick);
    connect(sbtnDelCondAvaliada, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtnDelCondAvaliadaClick);
    connect(sbtnDelCondutaAtend, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtnDelCondutaAtendClick);
    connect(sbtnDelCondutaAtendOdonto, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtnDelCondutaAtendOdontoClick);
    connect(sbtnDelVigilanciaSaudeBucal, &QToolButton::clicked, this,
            &TfrmConsultaMedica::sbtnDelVigilanciaSaudeBucalClick);
    connect(sbtPesq, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtPesqClick);
    connect(sbtPesqCiap2_2, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtPesqCiap2_2Click);
    connect(sbtPesqCid, &QToolButton::clicked, this, &TfrmConsultaMedica::sbtPesqCidClick);
    // No signal here leads to edtDUMExit or edtIdadeGestacionalExit. Instead the form watches the
    // events of these two boxes, the only ones on the tab with a check of their own.
    for (QWidget* w : std::initializer_list<QWidget*>{edtDUM, edtIdadeGestacional}) w->installEventFilter(this);
}

// The lookups of the FAA shown: places and types (active ones plus the
// FAA's own), dental consultation types, CIAP2 of the patient's sex, teams.
void TfrmConsultaMedica::preencheCombosEsus()
{
    // Without a FAA the parameter is null, and "cod = null" matches no row in SQL, so just the
    // active places are listed.
    reabre(cdsLocalAtend, cdsRecepcao->Active() && !cdsRecepcao->IsEmpty() ? cdsRecepcao->Value(QStringLiteral("COD_LOCAL_ATEND"))
                                                                          : QVariant());
    reabre(cdsTipoAtendAB, cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()
                               ? cdsRecepcao->Value(QStringLiteral("COD_TIPO_ATEND_AB"))
                               : QVariant());
    // Versions 2 and 3 are limited to dental consultation types 1, 2 and 4; with any other version
    // the whole table is offered.
    const int versao = TFuncaoGeral::VersaoIntegracaoEsus();
    // Closed before the command text changes, so that the Open below runs the new query instead of
    // keeping the old rows.
    cdsTipoConsOdonto->Close();
    cdsTipoConsOdonto->CommandText = QStringLiteral("select cod, descricao from tipo_consulta_odonto ")
                                     + (versao == 2 || versao == 3 ? QStringLiteral("where cod in (1, 2, 4) ") : QString())
                                     + QStringLiteral("order by cod");
    cdsTipoConsOdonto->Open();
    // The sex goes in as the parameter of the CIAP2 query. When it is not informed, conditions
    // restricted to F or M drop out and the unrestricted ones stay.
    reabre(sdsLookupCIAP2, texto(cdsRecepcao, "SEXO_PACIENTES"));
    // The boxes are filled only after all four datasets have been reopened, as preencheCombo
    // copies the rows and doesn't follow the dataset afterwards.
    preencheCombo(dblcLocalAtend, cdsLocalAtend, "DESCRICAO");
    preencheCombo(dblcTipoAtendAB, cdsTipoAtendAB, "DESCRICAO");
    preencheCombo(dblcTipoConsOdonto, cdsTipoConsOdonto, "DESCRICAO");
    preencheCombo(dblcCiap2_1, sdsLookupCIAP2, "DESCRICAO_COMPLETA");
    preencheCombo(dblcCiap2_2, sdsLookupCIAP2, "DESCRICAO_COMPLETA");
    // The team box is handled apart because its list also depends on the professional typed in the
    // form, and it is queried again only when something it depends on has changed.
    AtualizaEquipes();
}

// Lists the teams the professional belongs to. A team qualifies if it is active, has an INE code
// and is of the FAA's unit, or if it is the one already stored in the FAA. The second case keeps
// an old choice visible even when it fails the first, but membership in equipe2 is required in
// both.
void TfrmConsultaMedica::AtualizaEquipes()
{
    const QString unidade = texto(cdsRecepcao, "UNID");
    // The professional comes from the edit box, not from the FAA, so the list follows what is on
    // the screen.
    const qint64 profissional = codigoDe(edtCodDoutor->text());
    const QString equipe = texto(cdsRecepcao, "COD_EQUIPE");
    // The three inputs of the query joined as one key: unit 3, professional 57 and team 12 give
    // "3|57|12". The separators keep 3 and 57 apart from 35 and 7.
    const QString chave = unidade + QLatin1Char('|') + QString::number(profissional) + QLatin1Char('|') + equipe;
    // With the same key and an open dataset the query and the refill are both skipped. Changes
    // made to the team tables meanwhile therefore appear only when the key changes or the dataset
    // has been closed. Anything new that influences the SQL must enter the key too.
    if (cdsConsLookupEquipes->Active() && chave == m_equipesChave) return;
    m_equipesChave = chave;
    // Two brackets are left open at the end of this text: the inner one holds the conditions for
    // an active team, the outer one the alternative with the FAA's own team. The pieces added
    // below close them, so their order can't change.
    QString sql = QStringLiteral(
        "select e.cod, e.descricao, case when e.cod_ine is null or e.cod_ine = '' then e.descricao "
        "else e.cod_ine || ' - ' || e.descricao end descr_com_ine, e.unidade, e.cod_tipo_equipe, e.cod_ine, e.ativo "
        "from equipe e where exists (select 1 from equipe2 q where q.codequipe = e.cod and q.codfunc = ?) and ((e.ativo = 'S' "
        "and coalesce(e.cod_ine, '') <> ''");
    // The values must follow the order of the question marks: professional, then unit, then team,
    // the last two only when their text was added.
    QVariantList params{profissional};
    // A FAA without a unit puts no limit on it, and active teams of every unit are accepted.
    if (!unidade.isEmpty()) {
        sql += QStringLiteral(" and e.unidade = ?");
        params << codigoDe(unidade);
    }
    // Closes the conditions for an active team before the "or". With all the parts present the
    // result is "exists (...) and ((active and INE and unit) or e.cod = ?)".
    sql += QLatin1Char(')');
    if (!equipe.isEmpty()) {
        sql += QStringLiteral(" or e.cod = ?");
        params << codigoDe(equipe);
    }
    sql += QStringLiteral(") order by e.descricao");
    cdsConsLookupEquipes->Close();
    cdsConsLookupEquipes->CommandText = sql;
    cdsConsLookupEquipes->SetParams(params);
    cdsConsLookupEquipes->Open();
    // Shows the text built in the query: INE and description for a team that has an INE code, the
    // description alone for one without.
    preencheCombo(dblcbEquipe, cdsConsLookupEquipes, "DESCR_COM_INE");
}

// One active specialty whose cbo begins with 2232 is enough; inactive ones don't count. The answer
// decides both which page opens first and which set of rules ValidaAtencaoBasica applies. A blank
// code gives false without a query.
bool TfrmConsultaMedica::ProfissionalOdontologo(const QString& codigo) const
{
    if (codigo.trimmed().isEmpty()) return false;
    return Conexao()
               ->selectValue(QStringLiteral("select count(*) from funcesp where codfunc = ? and ativo = 'S' "
                                            "and cbo starting with '2232'"),
                             {codigoDe(codigo)})
               .toInt()
           > 0;
}

void TfrmConsultaMedica::tbshtAtencaoBasicaShow()
{
    // Chosen again each time the tab is shown, so it follows a change of professional, but it also
    // replaces the page the user had left open.
    pgctrlAtencaoBasica->setCurrentWidget(ProfissionalOdontologo(edtCodDoutor->text()) ? tbshtAtendOdonto
                                                                                          : tbshtAtendIndividual);
}

// ---------------------------------------------------------------- the lists

void TfrmConsultaMedica::montaListaEsus(TClientDataSet* lista, const QString& titulo, const QString& sql,
                                        const QString& campoItem, bool condicoes)
{
    // The list must be open to take rows, and a FAA must be present because its code goes into
    // each new row. Otherwise the selection window isn't opened at all.
    if (!lista->Active() || !cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    TArrayFields campos;
    // The order of these columns fixes the position of each value in the lines that come back. For
    // conditions the description is part 2 and the sex part 3; for the other lists the description
    // is part 1. Moving a column means changing the indexes read below.
    if (condicoes)
        campos = {{QStringLiteral("Cód."), QStringLiteral("cod"), false, false, true},
                  {QStringLiteral("Cód. CIAP"), QStringLiteral("codigo_ciap"), true, true, true},
                  {QStringLiteral("Descrição"), QStringLiteral("descricao"), true, true, true},
                  {QStringLiteral("Disponível Sexo"), QStringLiteral("disp_sexo"), false, false, true}};
    else
        campos = {{QStringLiteral("Cód."), QStringLiteral("cod"), true, true, true},
                  {QStringLiteral("Descrição"), QStringLiteral("descricao"), true, true, true}};
    TRecRegPreSelec preSelecao;
    preSelecao.Campo = QStringLiteral("cod");
    // Each chosen row comes back as one line with its values separated by semicolons. For
    // conditions, "12;A01;Dor;F" splits into code 12, CIAP code A01, description Dor and sex F.
    const QStringList marcados = TfrmMultiSelect::Seleciona(this, Conexao(), titulo, campos, sql, preSelecao, 0);
    const QVariant faa = cdsRecepcao->Value(QStringLiteral("COD"));
    // Settles a row still being edited in the list before new ones are appended.
    lista->CheckBrowseMode();
    const int c = lista->FieldByName(campoItem)->Index();
    for (const QString& linha : marcados) {
        const TArrayDinamico partes = SeparaTexto(linha, QLatin1Char(';'));
        if (partes.isEmpty()) continue;
        const QString cod = partes.value(0).trimmed();
        // An item already in the list is skipped, so choosing it again adds nothing. The search
        // runs over the list as it stands now, including rows appended earlier in this same loop,
        // so a code that came back twice is also added once.
        bool existe = false;
        for (int i = 0; i < lista->RecordCount() && !existe; ++i)
            existe = lista->RowValue(i, c).toString().compare(cod, Qt::CaseInsensitive) == 0;
        if (existe) continue;
        lista->Append();
        // Ties the new row to the FAA, the same column by which the list's query selects its rows.
        lista->SetValue(QStringLiteral("COD_ATEND"), faa);
        lista->SetValue(campoItem, cod.toLongLong());
        // The description is normally brought by the join when the list is loaded. A row appended
        // here hasn't been through that query, so the text is copied from the selection for the
        // grid to show it.
        lista->SetValue(QStringLiteral("DESCRICAO"), partes.value(condicoes ? 2 : 1));
        // Copied for the same reason, as the check before a save reads it. A blank becomes null,
        // as in a condition open to both sexes.
        if (condicoes) lista->SetValue(QStringLiteral("DISP_SEXO"), partes.value(3).trimmed().isEmpty() ? QVariant()
                                                                                                      : QVariant(partes.value(3).trimmed()));
        lista->Post();
    }
}

QString TfrmConsultaMedica::MontaSQLCondicoesAvaliadas() const
{
    const QString sexo = texto(cdsRecepcao, "SEXO_PACIENTES");
    // The filter takes out the conditions of the opposite sex and keeps the unrestricted ones.
    // coalesce is needed for these: "null <> 'F'" is not true in SQL, and they would vanish from
    // the list.
    QString sql = QStringLiteral(" select    cod    ,codigo_ciap    ,descricao    ,lista_principal    ,disp_sexo  from    "
                                 "condicao_avaliada ");
    if (sexo == QLatin1String("M")) sql += QStringLiteral(" where coalesce(disp_sexo,'') <> 'F' ");
    else if (sexo == QLatin1String("F")) sql += QStringLiteral(" where coalesce(disp_sexo,'') <> 'M' ");
    else sql += QStringLiteral(" where 1=1 ");
    return sql + QStringLiteral(" and lista_principal  = 'S' order by lista_principal desc, descricao");
}

void TfrmConsultaMedica::AdicionaCondicoesAvaliadas()
{
    montaListaEsus(cdsProbCondAvaliada, QStringLiteral("Adicionar a(s) condições(s) avaliadas no atendimento"),
                   MontaSQLCondicoesAvaliadas(), QStringLiteral("COD_COND_AVALIADA"), true);
}

void TfrmConsultaMedica::AdicionaCondutasAtendimento()
{
    montaListaEsus(cdsCondutaAtend, QStringLiteral("Adicionar a(s) conduta(s) de atendimento"),
                   QStringLiteral(" select cod, descricao  from conduta_atendimento  order by descricao "),
                   QStringLiteral("COD_CONDUTA_ATEND"), false);
}

void TfrmConsultaMedica::AdicionaCondutasOdonto()
{
    // The conducts offered depend on the integration version: 1 leaves out just code 17, 2 stops
    // at 16 and 3 stops at 17. A code 18, for example, would appear under version 1 but not under
    // 2 or 3. Any other version gets the whole table.
    const int versao = TFuncaoGeral::VersaoIntegracaoEsus();
    QString sql = QStringLiteral(" select             cod              ,descricao     from               "
                                 "conduta_atendimento_odonto");
    if (versao == 1) sql += QStringLiteral(" where cod <> 17 ");
    else if (versao == 2) sql += QStringLiteral(" where cod <= 16 ");
    else if (versao == 3) sql += QStringLiteral(" where cod <= 17 ");
    sql += QStringLiteral(" order by cod ");
    montaListaEsus(cdsCondutaAtendOdonto, QStringLiteral("Adicionar a(s) conduta(s) de atendimento odontológico"), sql,
                   QStringLiteral("COD_CONDUTA_ATEND_ODONTO"), false);
}

void TfrmConsultaMedica::AdicionaVigilanciaSaudeBucal()
{
    montaListaEsus(cdsTipoAtendVigil, QStringLiteral("Adicionar tipo de vigilância em saúde bucal"),
                   QStringLiteral(" select cod, descricao  from tipo_vigilancia_saude_bucal  order by descricao "),
                   QStringLiteral("COD_TIPO_VIGILANCIA_SAUDE_BUCAL"), false);
}

// Removes the current row of whichever list is passed in, after a confirmation whose default
// answer is No, so a hasty Enter deletes nothing.
void TfrmConsultaMedica::ExcluiItemLista(TClientDataSet* lista)
{
    if (!lista->Active() || lista->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Validação de exclusão"),
                         QStringLiteral("Confirma a exclusão do registro?"), mbYes | mbNo, mbNo)
        == mbYes)
        lista->Delete();
}

void TfrmConsultaMedica::sbtnAddCondAvaliadaClick() { AdicionaCondicoesAvaliadas(); }
void TfrmConsultaMedica::sbtnAddCondutaAtendClick() { AdicionaCondutasAtendimento(); }
void TfrmConsultaMedica::sbtnAddCondutaAtendOdontoClick() { AdicionaCondutasOdonto(); }
void TfrmConsultaMedica::sbtnAddVigilanciaSaudeBucalClick() { AdicionaVigilanciaSaudeBucal(); }
void TfrmConsultaMedica::sbtnDelCondAvaliadaClick() { ExcluiItemLista(cdsProbCondAvaliada); }
void TfrmConsultaMedica::sbtnDelCondutaAtendClick() { ExcluiItemLista(cdsCondutaAtend); }
void TfrmConsultaMedica::sbtnDelCondutaAtendOdontoClick() { ExcluiItemLista(cdsCondutaAtendOdonto); }
void TfrmConsultaMedica::sbtnDelVigilanciaSaudeBucalClick() { ExcluiItemLista(cdsTipoAtendVigil); }
void TfrmConsultaMedica::sbtPesqClick() { PesquisaCIAP2(dblcCiap2_1); }
void TfrmConsultaMedica::sbtPesqCiap2_2Click() { PesquisaCIAP2(dblcCiap2_2); }

// ---------------------------------------------------------------- searches and pregnancy checks

namespace {

// Puts the FAA into edit mode before a search writes a value to it. A record already being edited
// or inserted is left as it is, so changes in progress continue in the same edit.
void editaRecepcao(TClientDataSet* ds)
{
    if (ds->Active() && !ds->IsEmpty() && ds->State() == TDataSetState::dsBrowse) ds->Edit();
}

} // namespace

// Shared by both CIAP2 boxes; the box passed in decides which field receives the code.
void TfrmConsultaMedica::PesquisaCIAP2(QComboBox* caixa)
{
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("codigo_ciap"), QStringLiteral("Código CIAP"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("descricao"), QStringLiteral("Descricao"), QString(), 250);
    p.AdicionaColuna(QStringLiteral("sexo"), QStringLiteral("Restrito ao Sexo"), QString(), 60);
    // The query compares disp_sexo with a single letter, so just the first character of the
    // patient's sex is passed.
    p.Parametros = {texto(cdsRecepcao, "SEXO_PACIENTES").left(1)};
    const QString cod = p.Pesquisa(
        QStringLiteral("Condição Avaliada CIAP2 "), QStringLiteral("cod"), QStringLiteral("descricao"),
        QStringLiteral("select cod, codigo_ciap, descricao, case disp_sexo when 'F' then 'FEMININO' when 'M' then "
                       "'MASCULINO' else 'NÃO' end as sexo from condicao_avaliada where lista_principal = 'N' and "
                       "(disp_sexo is null or disp_sexo = ?) order by descricao"),
        false);
    // An empty result means nothing was chosen: the field keeps its value and the focus goes back
    // to the box.
    if (cod.isEmpty()) {
        caixa->setFocus();
        return;
    }
    // The lookup is read again before the value is set, so that the chosen code is in the list
    // when the box has to show it. Both boxes are refilled because they share this dataset.
    reabre(sdsLookupCIAP2, texto(cdsRecepcao, "SEXO_PACIENTES"));
    preencheCombo(dblcCiap2_1, sdsLookupCIAP2, "DESCRICAO_COMPLETA");
    preencheCombo(dblcCiap2_2, sdsLookupCIAP2, "DESCRICAO_COMPLETA");
    editaRecepcao(cdsRecepcao);
    // The value goes to the field rather than to the box, and the binding brings it to the screen.
    cdsRecepcao->SetValue(caixa == dblcCiap2_1 ? QStringLiteral("CIAP2_01") : QStringLiteral("CIAP2_02"), cod.toLongLong());
    focusNextChild();
}

void TfrmConsultaMedica::sbtPesqCidClick()
{
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código CID10"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("descr"), QStringLiteral("Descricao"), QString(), 250);
    p.Parametros = {texto(cdsRecepcao, "SEXO_PACIENTES").left(1)};
    const QString cod = p.Pesquisa(
        QStringLiteral("Condição Avaliada CID10 "), QStringLiteral("cod"), QStringLiteral("descr"),
        QStringLiteral("select cod, descr from cid10 where sexo_obrigatorio is null or sexo_obrigatorio = ? order by descr"),
        false);
    if (cod.isEmpty()) return;
    editaRecepcao(cdsRecepcao);
    // The CID10 code is stored as text, while the CIAP2 fields take the numeric cod of the
    // condition.
    cdsRecepcao->SetValue(QStringLiteral("CID10"), cod);
    focusNextChild();
}

// Checks the date of the last menstruation against the FAA. An empty, incomplete or impossible
// date doesn't parse as dd/MM/yyyy and is passed over without a message. Both limits are
// inclusive: the day of the consultation itself is accepted, the day after is not.
void TfrmConsultaMedica::edtDUMExit()
{
    const QDate dum = QDate::fromString(edtDUM->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!dum.isValid() || !cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    const QDate atendimento = cdsRecepcao->FieldByName(QStringLiteral("DATA"))->AsDate();
    const QDate nascimento = cdsRecepcao->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    // Each limit applies only if its own date is filled in. At most one message appears, with the
    // consultation date tested first.
    if (atendimento.isValid() && dum > atendimento)
        TFuncaoGeral::Mensagem(QStringLiteral("A data não pode ser superior a data do atendimento."), edtDUM);
    else if (nascimento.isValid() && dum < nascimento)
        TFuncaoGeral::Mensagem(QStringLiteral("A data não pode ser  inferior a data de nascimento."), edtDUM);
}

void TfrmConsultaMedica::edtIdadeGestacionalExit()
{
    const QString t = edtIdadeGestacional->text().trimmed();
    if (t.isEmpty()) return;
    // toInt gives 0 for text that isn't a number, so letters fall outside the range and draw the
    // same message as a typed 0. 42 passes and 43 doesn't; an empty box is allowed.
    const int semanas = t.toInt();
    if (semanas < 1 || semanas > 42)
        TFuncaoGeral::Mensagem(QStringLiteral("A idade gestacional deve ser entre 1 e 42 semanas."), edtIdadeGestacional);
}

// ---------------------------------------------------------------- checks before a save

bool TfrmConsultaMedica::ValidaAtencaoBasica()
{
    // Without a FAA there is nothing to check and the save may go on.
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return true;
    // Completes an edit in progress first, since the checks below read the record.
    cdsRecepcao->CheckBrowseMode();
    const QString nl = QStringLiteral("\r\n");
    QString msg;
    QWidget* falta = nullptr;
    QWidget* abaFalta = nullptr;
    // Every problem adds a line to the message, but just the first one sets the control and page
    // to open. The order of the checks therefore decides where the user lands.
    auto acusa = [&](const QString& linha, QWidget* controle, QWidget* aba) {
        msg += linha + nl;
        if (!falta) {
            falta = controle;
            abaFalta = aba;
        }
    };
    const auto vazio = [&](const char* campo) { return texto(cdsRecepcao, campo).isEmpty(); };
    // Looks for a code among all rows of a list without moving its current record; a closed list
    // contains nothing.
    const auto temItem = [](TClientDataSet* l, const char* campo, qint64 cod) {
        if (!l->Active()) return false;
        const int c = l->FieldByName(QLatin1String(campo))->Index();
        for (int i = 0; i < l->RecordCount(); ++i)
            if (l->RowValue(i, c).toLongLong() == cod) return true;
        return false;
    };
    // A list that isn't open counts as empty, so a required list that was never loaded is reported
    // as missing.
    const auto listaVazia = [](TClientDataSet* l) { return !l->Active() || l->RecordCount() == 0; };
    // These two fields are required of every professional. They sit above the inner tabs, hence
    // the null page.
    if (vazio("COD_LOCAL_ATEND")) acusa(QStringLiteral(" - Informar o Local de Atendimento "), dblcLocalAtend, nullptr);
    if (vazio("COD_TIPO_ATEND_AB")) acusa(QStringLiteral(" - Informar o Tipo de Atendimento "), dblcTipoAtendAB, nullptr);
    // Dentists and other professionals follow separate rules: the dental page is checked only for
    // the former, the individual page only for the latter.
    if (ProfissionalOdontologo(edtCodDoutor->text())) {
        // The rules that combine fields need a service type; without one, its absence has already
        // been reported above.
        if (!vazio("COD_TIPO_ATEND_AB")) {
            const qint64 tipo = cdsRecepcao->Value(QStringLiteral("COD_TIPO_ATEND_AB")).toLongLong();
            const bool temConsOdonto = !vazio("COD_TIPO_CONSULTA_ODONTO");
            const qint64 consOdonto = cdsRecepcao->Value(QStringLiteral("COD_TIPO_CONSULTA_ODONTO")).toLongLong();
            // The tests form one chain, so a service type gives at most one message. Type 2
            // requires a dental consultation type and type 4 forbids it. Type 6 may go without,
            // but if one is given it must be 1 or 4: type 6 with consultation 2 is reported, with
            // 4 it passes.
            if (tipo == 1)
                acusa(QStringLiteral(" - O tipo de atendimento selecionado não é permitido para "
                                     "consulta/atendimento odontológico "),
                      dblcTipoAtendAB, nullptr);
            else if (tipo == 2 && !temConsOdonto)
                acusa(QStringLiteral(" - Informar o tipo de consulta odontológica "), dblcTipoConsOdonto, tbshtAtendOdonto);
            else if (tipo == 4 && temConsOdonto)
                acusa(QStringLiteral(" - Em atendimento de Consulta Inicial ou Orientação "
                                     "NÃO é permitido informar o Tipo de Consulta Odontológica "),
                      dblcTipoConsOdonto, tbshtAtendOdonto);
            else if (tipo == 6 && temConsOdonto && consOdonto != 1 && consOdonto != 4)
                acusa(QStringLiteral(" - Para Atendimento de Urgência o tipo de consulta "
                                     "odontológica deve ser \"PRIMEIRA CONSULTA ODONTOLÓGICA PROGRAMÁTICA\" "
                                     "ou \"CONSULTA DE MANUTENÇÃO EM ODONTOLOGIA\""),
                      dblcTipoConsOdonto, tbshtAtendOdonto);
            // These rules apply to version 3 alone and only when a consultation type is given.
            // Conduct 15 requires type 1 or 2, and conduct 17 excludes them. So type 4 with
            // conduct 15 is reported, type 1 with 15 passes, and type 1 with 17 is reported.
            if (TFuncaoGeral::VersaoIntegracaoEsus() == 3 && temConsOdonto) {
                const QString fim = QStringLiteral("de consulta odontológica for \"1 - Primeira consulta odontológica "
                                                   "programática\" ou \"2 - Consulta de retorno em odontologia\"");
                const bool primeiraOuRetorno = consOdonto == 1 || consOdonto == 2;
                if (!primeiraOuRetorno && temItem(cdsCondutaAtendOdonto, "COD_CONDUTA_ATEND_ODONTO", 15))
                    acusa(QStringLiteral(" - A conduta \"Tratamento concluído\" só pode ser informado quando o tipo ") + fim,
                          grdCondutaOdonto, tbshtAtendOdonto);
                else if (primeiraOuRetorno && temItem(cdsCondutaAtendOdonto, "COD_CONDUTA_ATEND_ODONTO", 17))
                    acusa(QStringLiteral(" - A conduta \"Alta do episódio\" não pode ser informada quando o tipo ") + fim,
                          grdCondutaOdonto, tbshtAtendOdonto);
            }
        }
        // Both dental lists need at least one row, whatever the service type and even when it is
        // missing.
        if (listaVazia(cdsTipoAtendVigil))
            acusa(QStringLiteral(" - Informar o tipo de vigilância em saúde bucal "), grdVigilancia, tbshtAtendOdonto);
        if (listaVazia(cdsCondutaAtendOdonto))
            acusa(QStringLiteral(" - Informar a Conduta de Atendimento Odontológico"), grdCondutaOdonto, tbshtAtendOdonto);
    } else {
        if (listaVazia(cdsProbCondAvaliada)) {
            // An empty grid is accepted if any one of the CID10 or the two CIAP2 fields is filled,
            // as each of them also records a condition.
            if (vazio("CID10") && vazio("CIAP2_02") && vazio("CIAP2_01"))
                acusa(QStringLiteral(" - Informar a Condição Avaliada "), grdCondAvaliada, tbshtAtendIndividual);
        } else {
            // Works out which restriction would be wrong for this patient: M for a woman, F for a
            // man. With any other value it stays empty and the loop below doesn't run, so nothing
            // is reported.
            const QString sexo = texto(cdsRecepcao, "SEXO_PACIENTES");
            const QString oposto = sexo == QLatin1String("F") ? QStringLiteral("M")
                                   : sexo == QLatin1String("M") ? QStringLiteral("F")
                                                                 : QString();
            const int c = cdsProbCondAvaliada->FieldByName(QStringLiteral("DISP_SEXO"))->Index();
            bool proibida = false;
            // The selection already filters by sex, but rows loaded with the FAA didn't pass
            // through it now, so they are compared again here. Conditions without a restriction
            // never match, and the loop stops at the first forbidden one.
            for (int i = 0; i < cdsProbCondAvaliada->RecordCount() && !oposto.isEmpty() && !proibida; ++i)
                proibida = cdsProbCondAvaliada->RowValue(i, c).toString().trimmed() == oposto;
            if (proibida)
                acusa(QStringLiteral(" - Condição Avaliada selecionada não é permitida para o sexo deste paciente"),
                      grdCondAvaliada, tbshtAtendIndividual);
        }
        if (listaVazia(cdsCondutaAtend))
            acusa(QStringLiteral(" - Informar a Conduta de Atendimento "), grdCondutaAtend, tbshtAtendIndividual);
    }
    // falta is set exactly when something was reported. While the tab is disabled the findings
    // don't hold back the save, because the user couldn't correct them there.
    if (!falta || !tbshtAtencaoBasica->isEnabled()) return true;
    // The outer tab is opened first, then the inner page, then the control gets the focus, since a
    // control on a hidden page can't be reached. For the fields above the inner tabs abaFalta is
    // null and the open page stays.
    pgctrlConsulta->setCurrentWidget(tbshtAtencaoBasica);
    if (abaFalta) pgctrlAtencaoBasica->setCurrentWidget(abaFalta);
    falta->setFocus();
    // Shown after the pages have been switched, so the user sees the place to correct behind the
    // message, which lists all the problems and not just the focused one.
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"),
                     QStringLiteral("Validações Atendimento de Atenção Básica: ") + nl + nl + msg);
    return false;
}
