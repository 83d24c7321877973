// The primary-care (e-SUS) panel of the reception: its lookups, its four
// item lists, the tab shown for a dentist and the checks of the save.
#include "URecepcao.h"

#include "Abort.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"
#include "URecepcaoRegras.h"
#include "ufrmMultiSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a read-only grid with single row selection. The parent widget owns it, and the object
// name lets it be found by name from outside the class.
QTableView* gradeLista(QWidget* parent, const char* nome)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setMaximumHeight(90);
    return g;
}

QToolButton* botaoLista(QWidget* parent, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    // A click on the button leaves the focus where it was, so it does not by itself run the exit
    // handling of the field being filled in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Builds the panel, attaches the models of all the grids and prepares the selects of the four item
// lists. gbxFAA, the datasets and the grids of procedures and programs must exist already, because
// they are used here and not created. No query is opened; that is left to ConfiguraEsus,
// abreLookup and AbreListasEsus.
void TfrmRecepcao::montaEsus()
{
    gbxEsus = new QGroupBox(QStringLiteral("Atenção Básica / e-SUS"), gbxFAA);
    gbxEsus->setObjectName(QStringLiteral("gbxEsus"));
    dblcbLocalAtend = new QComboBox(gbxEsus);
    dblcbLocalAtend->setObjectName(QStringLiteral("dblcbLocalAtend"));
    lblLocalAtend = new QLabel(QStringLiteral("Local de Atendimento:"), gbxEsus);
    lblLocalAtend->setBuddy(dblcbLocalAtend);
    dblcbTipoAtendAB = new QComboBox(gbxEsus);
    dblcbTipoAtendAB->setObjectName(QStringLiteral("dblcbTipoAtendAB"));
    lblTipoAtendAB = new QLabel(QStringLiteral("Tipo Atendimento:"), gbxEsus);
    lblTipoAtendAB->setBuddy(dblcbTipoAtendAB);
    pgcEsus = new QTabWidget(gbxEsus);
    pgcEsus->setObjectName(QStringLiteral("pgcEsus"));

    tsIndividual = new QWidget(pgcEsus);
    tsIndividual->setObjectName(QStringLiteral("tsIndividual"));
    dbgrdCondAvaliada = gradeLista(tsIndividual, "dbgrdCondAvaliada");
    sbtnAddCondAvaliada = botaoLista(tsIndividual, "sbtnAddCondAvaliada", QStringLiteral("+"));
    sbtnDelCondAvaliada = botaoLista(tsIndividual, "sbtnDelCondAvaliada", QStringLiteral("-"));
    dbgrdCondutaAtend = gradeLista(tsIndividual, "dbgrdCondutaAtend");
    sbtnAddCondutaAtend = botaoLista(tsIndividual, "sbtnAddCondutaAtend", QStringLiteral("+"));
    sbtnDelCondutaAtend = botaoLista(tsIndividual, "sbtnDelCondutaAtend", QStringLiteral("-"));
    dblcbCiap2_01 = new QComboBox(tsIndividual);
    dblcbCiap2_01->setObjectName(QStringLiteral("dblcbCiap2_01"));
    sbtPesq = botaoLista(tsIndividual, "sbtPesq", QStringLiteral("..."));
    sbtPesq->setToolTip(QStringLiteral("Pesquisa CIAP2"));
    dblcbCiap2_02 = new QComboBox(tsIndividual);
    dblcbCiap2_02->setObjectName(QStringLiteral("dblcbCiap2_02"));
    sbtPesqCiap2_2 = botaoLista(tsIndividual, "sbtPesqCiap2_2", QStringLiteral("..."));
    sbtPesqCiap2_2->setToolTip(QStringLiteral("Pesquisa CIAP2"));
    dblcbCid10 = new QComboBox(tsIndividual);
    dblcbCid10->setObjectName(QStringLiteral("dblcbCid10"));
    sbtPesqCid = botaoLista(tsIndividual, "sbtPesqCid", QStringLiteral("..."));
    sbtPesqCid->setToolTip(QStringLiteral("Pesquisa CID10"));
    {
        auto* g = new QGridLayout(tsIndividual);
        auto* l1 = new QLabel(QStringLiteral("Condição/Problema Avaliado:"), tsIndividual);
        l1->setBuddy(dbgrdCondAvaliada);
        g->addWidget(l1, 0, 0);
        g->addWidget(sbtnAddCondAvaliada, 0, 1);
        g->addWidget(sbtnDelCondAvaliada, 0, 2);
        g->addWidget(dbgrdCondAvaliada, 1, 0, 1, 3);
        auto* l2 = new QLabel(QStringLiteral("Conduta Atendimento:"), tsIndividual);
        l2->setBuddy(dbgrdCondutaAtend);
        g->addWidget(l2, 0, 3);
        g->addWidget(sbtnAddCondutaAtend, 0, 4);
        g->addWidget(sbtnDelCondutaAtend, 0, 5);
        g->addWidget(dbgrdCondutaAtend, 1, 3, 1, 3);
        // Lays out one row of label, combo and search button. The combo spans columns 1 to 4, so
        // the button falls in column 5, in line with the grids above, which take columns 0 to 2
        // and 3 to 5.
        const auto combo = [&](const QString& t, QComboBox* c, QToolButton* b, int linha) {
            auto* l = new QLabel(t, tsIndividual);
            l->setBuddy(c);
            g->addWidget(l, linha, 0);
            g->addWidget(c, linha, 1, 1, 4);
            g->addWidget(b, linha, 5);
        };
        combo(QStringLiteral("CIAP2-01:"), dblcbCiap2_01, sbtPesq, 2);
        combo(QStringLiteral("CIAP2-02:"), dblcbCiap2_02, sbtPesqCiap2_2, 3);
        combo(QStringLiteral("CID10-01:"), dblcbCid10, sbtPesqCid, 4);
    }
    pgcEsus->addTab(tsIndividual, QStringLiteral("Atendimento Individual"));

    tsOdonto = new QWidget(pgcEsus);
    tsOdonto->setObjectName(QStringLiteral("tsOdonto"));
    // The dental tab has a second tab widget of its own, with the consultation type and supplied
    // items on one page and the two dental lists on the other.
    auto* paginas = new QTabWidget(tsOdonto);
    auto* tipo = new QWidget(paginas);
    dblcbTipoConsOdonto = new QComboBox(tipo);
    dblcbTipoConsOdonto->setObjectName(QStringLiteral("dblcbTipoConsOdonto"));
    dbchkEscova = new QCheckBox(QStringLiteral("Escova dental"), tipo);
    dbchkEscova->setObjectName(QStringLiteral("dbchkEscova"));
    dbchkCreme = new QCheckBox(QStringLiteral("Creme dental"), tipo);
    dbchkCreme->setObjectName(QStringLiteral("dbchkCreme"));
    dbchkFio = new QCheckBox(QStringLiteral("Fio dental"), tipo);
    dbchkFio->setObjectName(QStringLiteral("dbchkFio"));
    {
        auto* v = new QVBoxLayout(tipo);
        auto* l = new QLabel(QStringLiteral("Tipo Consulta Odontológica:"), tipo);
        l->setBuddy(dblcbTipoConsOdonto);
        v->addWidget(l);
        v->addWidget(dblcbTipoConsOdonto);
        v->addWidget(dbchkEscova);
        v->addWidget(dbchkCreme);
        v->addWidget(dbchkFio);
    }
    paginas->addTab(tipo, QStringLiteral("Tipo / Fornecimento"));
    auto* vig = new QWidget(paginas);
    dbgrdVigilancia = gradeLista(vig, "dbgrdVigilancia");
    sbtnAddVigilanciaSaudeBucal = botaoLista(vig, "sbtnAddVigilanciaSaudeBucal", QStringLiteral("+"));
    sbtnDelVigilanciaSaudeBucal = botaoLista(vig, "sbtnDelVigilanciaSaudeBucal", QStringLiteral("-"));
    dbgrdCondutaOdonto = gradeLista(vig, "dbgrdCondutaOdonto");
    sbtnAddCondutaAtendOdonto = botaoLista(vig, "sbtnAddCondutaAtendOdonto", QStringLiteral("+"));
    sbtnDelCondutaAtendOdonto = botaoLista(vig, "sbtnDelCondutaAtendOdonto", QStringLiteral("-"));
    {
        auto* g = new QGridLayout(vig);
        auto* l1 = new QLabel(QStringLiteral("Vigilância em Saúde Bucal:"), vig);
        l1->setBuddy(dbgrdVigilancia);
        g->addWidget(l1, 0, 0);
        g->addWidget(sbtnAddVigilanciaSaudeBucal, 0, 1);
        g->addWidget(sbtnDelVigilanciaSaudeBucal, 0, 2);
        g->addWidget(dbgrdVigilancia, 1, 0, 1, 3);
        auto* l2 = new QLabel(QStringLiteral("Conduta Atend. Odontológico:"), vig);
        l2->setBuddy(dbgrdCondutaOdonto);
        g->addWidget(l2, 0, 3);
        g->addWidget(sbtnAddCondutaAtendOdonto, 0, 4);
        g->addWidget(sbtnDelCondutaAtendOdonto, 0, 5);
        g->addWidget(dbgrdCondutaOdonto, 1, 3, 1, 3);
    }
    paginas->addTab(vig, QStringLiteral("Vigilância / Conduta"));
    (new QVBoxLayout(tsOdonto))->addWidget(paginas);
    pgcEsus->addTab(tsOdonto, QStringLiteral("Atendimento Odontologico"));

    auto* v = new QVBoxLayout(gbxEsus);
    auto* h = new QHBoxLayout;
    h->addWidget(lblLocalAtend);
    h->addWidget(dblcbLocalAtend);
    h->addWidget(lblTipoAtendAB);
    h->addWidget(dblcbTipoAtendAB);
    v->addLayout(h);
    v->addWidget(pgcEsus);

    // Grids of the lists and of the procedures.
    const auto modelo = [this](QTableView* g, TClientDataSet* ds, const QStringList& campos, const QStringList& titulos) {
        // A view does not take ownership of its model, so the window is made the parent and frees
        // it.
        auto* m = new TDataSetModel(ds, this);
        m->SetColumns(campos, titulos);
        g->setModel(m);
    };
    modelo(dbgrdCondAvaliada, cdsCondAvaliada, {QStringLiteral("COD_COND_AVALIADA"), QStringLiteral("DESCRICAO")},
           {QStringLiteral("Cód."), QStringLiteral("Descrição")});
    modelo(dbgrdCondutaAtend, cdsCondutaAtend, {QStringLiteral("COD_CONDUTA_ATEND"), QStringLiteral("DESCRICAO")},
           {QStringLiteral("Cód."), QStringLiteral("Descrição")});
    modelo(dbgrdCondutaOdonto, cdsCondutaOdonto, {QStringLiteral("COD_CONDUTA_ATEND_ODONTO"), QStringLiteral("DESCRICAO")},
           {QStringLiteral("Cód."), QStringLiteral("Descrição")});
    modelo(dbgrdVigilancia, cdsVigilancia, {QStringLiteral("COD_TIPO_VIGILANCIA_SAUDE_BUCAL"), QStringLiteral("DESCRICAO")},
           {QStringLiteral("Cód."), QStringLiteral("Descrição")});
    // Both procedure grids share these columns. Names and titles are matched by position, so an
    // entry added to one list needs its counterpart in the other.
    const QStringList procCampos{QStringLiteral("MARCA"), QStringLiteral("COD"), QStringLiteral("CBO"),
                                 QStringLiteral("NOME"), QStringLiteral("ID_SERVICO"), QStringLiteral("DESCR_SERVICO"),
                                 QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("DESCR_CLASSIFICACAO"),
                                 QStringLiteral("COMPLEX")};
    const QStringList procTitulos{QStringLiteral("Ok"), QStringLiteral("Código"), QStringLiteral("CBO"),
                                  QStringLiteral("Nome"), QStringLiteral("Serviço"), QStringLiteral("Descr. Serviço"),
                                  QStringLiteral("Classificação"), QStringLiteral("Descr. Classif."),
                                  QStringLiteral("Complexidade")};
    modelo(dbgrdProcMed, cdsProcMed, procCampos, procTitulos);
    modelo(dbgrdProcEnf, cdsProcEnf, procCampos, procTitulos);
    instalaMarcas();
    modelo(dbgrdProgramas, cdsProgramas, {QStringLiteral("NOME_PROGRAMA")}, {QStringLiteral("Nome do Programa")});

    // The lists' rows are keyed by the FAA and the item; the description shown
    // beside them is never written.
    const auto lista = [](TClientDataSet* ds, const char* tabela, const char* item, const char* itens,
                          const char* extra) {
        // The order of the columns matters: AbreListasEsus takes columns 0 and 1 as the key, and
        // ValidaAtencaoBasica reads the item's code from column 1. For cdsCondAvaliada, %1 becomes
        // ATENDNOVO_CONDICAO_AVALIADA, %2 COD_COND_AVALIADA, %3 ", t.DISP_SEXO" and %4
        // CONDICAO_AVALIADA. The four texts go into one arg call, which replaces all the markers
        // in a single pass.
        ds->CommandText = QStringLiteral("select l.COD_ATEND, l.%2, t.DESCRICAO%3 from %1 l join %4 t on t.COD = l.%2 "
                                         "where l.COD_ATEND = ? order by t.DESCRICAO")
                              .arg(QLatin1String(tabela), QLatin1String(item), QLatin1String(extra), QLatin1String(itens));
        // The select joins two tables, so the one that receives the changes is named explicitly.
        ds->UpdateTableName = QLatin1String(tabela);
    };
    // This is the only list that carries DISP_SEXO: adicionaItens fills it for new rows, and
    // ValidaAtencaoBasica hands it to the rules along with the patient's sex.
    lista(cdsCondAvaliada, "ATENDNOVO_CONDICAO_AVALIADA", "COD_COND_AVALIADA", "CONDICAO_AVALIADA", ", t.DISP_SEXO");
    lista(cdsCondutaAtend, "ATENDNOVO_CONDUTA_ATEND", "COD_CONDUTA_ATEND", "CONDUTA_ATENDIMENTO", "");
    lista(cdsCondutaOdonto, "ATENDNOVO_CONDUTA_ATEND_ODONTO", "COD_CONDUTA_ATEND_ODONTO", "CONDUTA_ATENDIMENTO_ODONTO", "");
    lista(cdsVigilancia, "ATENDNOVO_VIGILANC_SAUDE_BUCAL", "COD_TIPO_VIGILANCIA_SAUDE_BUCAL", "TIPO_VIGILANCIA_SAUDE_BUCAL",
          "");
}

// Reads the two settings that steer the panel, enables or disables its controls and loads the
// CIAP2 and CID-10 tables. It has to run before AjustaLayoutEsus, which decides by the two
// settings, and before FiltraPorSexo, which works on the loaded rows.
void TfrmRecepcao::ConfiguraEsus()
{
    IntegracaoEsus = Conexao()->selectValue(QStringLiteral("SELECT FIRST 1 INTEGRACAO_ESUS FROM CONFIG")).toString().trimmed();
    ValidaInfoEsus = TFuncaoConfig::LeConfigAux(QStringLiteral("Valida_info_FAA_ESUS"), QStringLiteral("F"));
    // Only an exact "S" turns the controls on; an empty setting counts as off.
    const bool ativa = IntegracaoEsus == QLatin1String("S");
    // The CIAP2 and CID-10 combos, their search buttons and the three supply check boxes are not
    // in this list, so their enabled state does not follow the integration setting here.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dblcbLocalAtend, lblLocalAtend, dblcbTipoAtendAB, lblTipoAtendAB, dblcbTipoConsOdonto, dbgrdCondAvaliada,
             sbtnAddCondAvaliada, sbtnDelCondAvaliada, dbgrdCondutaAtend, sbtnAddCondutaAtend, sbtnDelCondutaAtend,
             dbgrdVigilancia, sbtnAddVigilanciaSaudeBucal, sbtnDelVigilanciaSaudeBucal, dbgrdCondutaOdonto,
             sbtnAddCondutaAtendOdonto, sbtnDelCondutaAtendOdonto})
        w->setEnabled(ativa);
    // The lookups of CIAP2 and CID-10, by description without accents or case.
    abreLookup(cdsCid10,
               QStringLiteral("select COD, upper(DESCR) as DESCR, rpad(COD, 5, ' ') || '- ' || DESCR as DESCRICAO, TIPO, "
                              "ORDEM, SEXO_OBRIGATORIO from CID10 order by cast(upper(DESCR) as DOM_SORT_UPPER_ACENT_100)"));
    // In SQL a null code would turn the whole concatenated text into null, hence the coalesce. The
    // code is padded to five characters so that the dashes line up: "A01" gives "A01  - " and then
    // the description. Entries with LISTA_PRINCIPAL = 'N' belong to these combos; those with 'S'
    // are offered by AdicionaCondicaoAvaliada.
    abreLookup(cdsCiap2,
               QStringLiteral("select COD, CODIGO_CIAP, rpad(coalesce(CODIGO_CIAP, ''), 5, ' ') || '- ' || DESCRICAO as "
                              "DESCRICAO_CIAP, DISP_SEXO from CONDICAO_AVALIADA where LISTA_PRINCIPAL = 'N' "
                              "order by cast(DESCRICAO as DOM_SORT_UPPER_ACENT_100)"));
}

// An "N" in either setting hides the panel together with the patient notes box. Any other value
// keeps both visible, so an empty INTEGRACAO_ESUS shows the panel with the controls that
// ConfiguraEsus disabled. Nothing is shown again here if a setting changes later.
void TfrmRecepcao::AjustaLayoutEsus()
{
    if (IntegracaoEsus == QLatin1String("N") || ValidaInfoEsus == QLatin1String("N")) {
        gbxObs->hide();
        gbxEsus->hide();
    }
}

// ---------------------------------------------------------------- lookups and lists

void TfrmRecepcao::abreLookup(TClientDataSet* ds, const QString& sql, const QVariantList& params)
{
    // The dataset is closed first, so that the new command and parameters take effect with the
    // Open below.
    ds->Close();
    // There are three ways in. An empty sql with cdsTipoConsOdonto builds that lookup's own
    // select, a given sql replaces the command and its parameters, and an empty sql with another
    // dataset reopens it with the command it already has.
    if (ds == cdsTipoConsOdonto && sql.isEmpty()) {
        // API versions 2 and 3 know only the types 1, 2 and 4.
        const int versao = TFuncaoGeral::VersaoIntegracaoEsus();
        ds->CommandText = QStringLiteral("select COD, DESCRICAO from TIPO_CONSULTA_ODONTO")
                          + (versao == 2 || versao == 3 ? QStringLiteral(" where COD in (1, 2, 4)") : QString())
                          + QStringLiteral(" order by COD");
        ds->SetParams({});
    } else if (!sql.isEmpty()) {
        ds->CommandText = sql;
        ds->SetParams(params);
    }
    ds->Open();
    // This lookup fills its combo by itself. The callers fill or filter the combos of the other
    // lookups.
    if (ds == cdsTipoConsOdonto)
        preencheCombo(dblcbTipoConsOdonto, ds, QStringLiteral("COD"), QStringLiteral("DESCRICAO"), "COD_TIPO_CONSULTA_ODONTO");
}

void TfrmRecepcao::preencheCombo(QComboBox* combo, TClientDataSet* ds, const QString& campoCodigo,
                                 const QString& campoTexto, const char* campoFaa)
{
    // Signals are blocked so that clearing, filling and reselecting do not pass for a choice by
    // the user. The block ends with the method.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    if (ds->Active()) {
        // The positions are looked up once, before the loop. A closed dataset skips this part and
        // leaves the combo empty.
        const int c = ds->FieldByName(campoCodigo)->Index();
        const int t = ds->FieldByName(campoTexto)->Index();
        for (int r = 0; r < ds->RecordCount(); ++r) combo->addItem(ds->RowValue(r, t).toString(), ds->RowValue(r, c));
    }
    const QString atual = valor(campoFaa);
    // Adding the first item to an empty combo selects it, so the selection is reset before the
    // FAA's value is looked for. An empty value or a code missing from the list leaves nothing
    // selected, and the FAA's field is not changed. Codes are compared as text, which works for
    // numeric and textual ones alike.
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i)
        if (!atual.isEmpty() && combo->itemData(i).toString() == atual) combo->setCurrentIndex(i);
}

// Brings the combos and the four item lists in line with the current FAA, and so has to run again
// whenever another FAA becomes current. The consultation types are not queried again, only
// reselected, so cdsTipoConsOdonto must have been opened through abreLookup before.
void TfrmRecepcao::AbreListasEsus()
{
    // The stored codes go into the selects below as "or COD = ?". An older FAA can then still show
    // a place or type that has since been made inactive, while new ones are offered just the
    // active entries. Without a stored code, -1 takes its place.
    const QString local = valor("COD_LOCAL_ATEND"), tipo = valor("COD_TIPO_ATEND_AB");
    abreLookup(cdsLocalAtend,
               QStringLiteral("select COD, DESCRICAO from LOCAL_ATENDIMENTO where (ATIVO = 'S' and DISPONIVEL_RECEPCAO = 'S') "
                              "or COD = ? order by DESCRICAO"),
               {local.isEmpty() ? QVariant(qint64(-1)) : QVariant(local.toLongLong())});
    preencheCombo(dblcbLocalAtend, cdsLocalAtend, QStringLiteral("COD"), QStringLiteral("DESCRICAO"), "COD_LOCAL_ATEND");
    abreLookup(cdsTipoAtendAB,
               QStringLiteral("select COD, DESCRICAO from TIPO_ATENDIMENTO_AB where ATIVO = 'S' or COD = ? order by DESCRICAO"),
               {tipo.isEmpty() ? QVariant(qint64(-1)) : QVariant(tipo.toLongLong())});
    preencheCombo(dblcbTipoAtendAB, cdsTipoAtendAB, QStringLiteral("COD"), QStringLiteral("DESCRICAO"), "COD_TIPO_ATEND_AB");
    preencheCombo(dblcbTipoConsOdonto, cdsTipoConsOdonto, QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                  "COD_TIPO_CONSULTA_ODONTO");
    const QString cod = valor("COD");
    for (TClientDataSet* ds : {cdsCondAvaliada, cdsCondutaAtend, cdsCondutaOdonto, cdsVigilancia}) {
        ds->Close();
        // An FAA without a code yet gets -1, so its lists open empty but active, and items can be
        // added to them at once.
        ds->SetParams({cod.isEmpty() ? QVariant(qint64(-1)) : QVariant(cod.toLongLong())});
        ds->Open();
        // The names come from the opened select, so this follows the Open. Column 0 is COD_ATEND
        // and column 1 the item's code; together they identify a row of the list's table.
        ds->SetKeyFields({ds->Fields()[0]->FieldName, ds->Fields()[1]->FieldName});
        // The columns from index 2 on come from the joined description table and are kept out of
        // the updates: DESCRICAO in all four lists, and DISP_SEXO as well in cdsCondAvaliada.
        for (const auto& f : ds->Fields())
            if (f->Index() > 1) f->InUpdate = false;
    }
}

void TfrmRecepcao::FiltraPorSexo(const QString& sexo)
{
    // The lookups offer what suits the patient's sex.
    const QString s = sexo.trimmed().toUpper();
    const auto filtra = [&](QComboBox* combo, TClientDataSet* ds, const QString& campoCodigo, const QString& campoTexto,
                            const QString& campoSexo, const char* campoFaa) {
        // The same protection as in preencheCombo: refilling the combo must not look like a choice
        // by the user.
        const QSignalBlocker bloqueio(combo);
        combo->clear();
        // The rows normally come from ConfiguraEsus and are filtered in memory, so a change of
        // patient runs no new query.
        if (!ds->Active()) ds->Open();
        const int c = ds->FieldByName(campoCodigo)->Index();
        const int t = ds->FieldByName(campoTexto)->Index();
        const int x = ds->FieldByName(campoSexo)->Index();
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const QString restrito = ds->RowValue(r, x).toString().trimmed().toUpper();
            // Entries without a restriction suit everyone. For "F", an entry marked "M" is left
            // out and one marked "F" or blank is kept. With an unknown sex, s is empty and only
            // the unrestricted entries remain.
            if (restrito.isEmpty() || restrito == s) combo->addItem(ds->RowValue(r, t).toString(), ds->RowValue(r, c));
        }
        // The stored code is selected again if it survived the filter. If it did not, the combo
        // shows nothing, but the FAA's field still holds the code.
        const QString atual = valor(campoFaa);
        combo->setCurrentIndex(-1);
        for (int i = 0; i < combo->count(); ++i)
            if (!atual.isEmpty() && combo->itemData(i).toString() == atual) combo->setCurrentIndex(i);
    };
    filtra(dblcbCiap2_01, cdsCiap2, QStringLiteral("COD"), QStringLiteral("DESCRICAO_CIAP"), QStringLiteral("DISP_SEXO"),
           "CIAP2_01");
    filtra(dblcbCiap2_02, cdsCiap2, QStringLiteral("COD"), QStringLiteral("DESCRICAO_CIAP"), QStringLiteral("DISP_SEXO"),
           "CIAP2_02");
    filtra(dblcbCid10, cdsCid10, QStringLiteral("COD"), QStringLiteral("DESCRICAO"), QStringLiteral("SEXO_OBRIGATORIO"),
           "CID10");
}

// ---------------------------------------------------------------- tab

void TfrmRecepcao::SolicitaSelecaoAba()
{
    // The queued call runs once control is back in the event loop, after the handler that asked
    // for it has finished. The method is found by its name at run time, so it must stay
    // Q_INVOKABLE, and renaming it means changing this text too.
    QMetaObject::invokeMethod(this, "WMSelecionaAba", Qt::QueuedConnection);
}

void TfrmRecepcao::WMSelecionaAba()
{
    pgcEsus->setCurrentWidget(ProfissionalOdontologo() ? tsOdonto : tsIndividual);
}

// Looks at the consultation professional and falls back on the nursing one only when MED is empty.
// With both filled in, a dentist in ENFERM does not count. Each call queries the database, so the
// answer follows the current FAA; WMSelecionaAba uses it to pick the tab and ValidaAtencaoBasica
// to fill in the data for the rules.
bool TfrmRecepcao::ProfissionalOdontologo()
{
    if (!cdsAtendNovo->Active()) return false;
    const QString prof = !valor("MED").isEmpty() ? valor("MED") : valor("ENFERM");
    if (prof.isEmpty()) return false;
    // One active FUNCESP row with such a CBO is enough, even if the professional has others. The
    // unit of the FAA plays no part.
    return Conexao()
               ->selectValue(QStringLiteral("select count(*) from FUNCESP where CODFUNC = ? and ATIVO = 'S' "
                                            "and CBO starting with '2232'"),
                             {prof.toLongLong()})
               .toInt()
           > 0;
}

// ---------------------------------------------------------------- adding and removing items

void TfrmRecepcao::adicionaItens(TClientDataSet* lista, const QString& campoItem, const QStringList& escolhidos,
                                 int colunas)
{
    // An empty selection changes nothing in the list.
    if (escolhidos.isEmpty()) return;
    const QVariant cod = cdsAtendNovo->Value(QStringLiteral("COD"));
    const int item = lista->FieldByName(campoItem)->Index();
    for (const QString& linha : escolhidos) {
        // Each chosen line holds the columns of the selection window in their order, separated by
        // semicolons. With two columns "5;Retorno" gives code 5 and its description; with four,
        // "12;A01;Febre;F" gives code 12, the CIAP code, the description and the sex.
        const QStringList v = linha.split(QLatin1Char(';'));
        const qint64 codigo = v.value(0).toLongLong();
        bool existe = false;
        // Items already in the list are skipped, since the FAA and the item form the key of a row.
        // Rows posted earlier in this loop are compared too, so a code chosen twice is added once.
        for (int r = 0; r < lista->RecordCount() && !existe; ++r) existe = lista->RowValue(r, item).toLongLong() == codigo;
        if (existe) continue;
        lista->Append();
        lista->SetValue(QStringLiteral("COD_ATEND"), cod);
        lista->SetValue(campoItem, codigo);
        // The description stands at index 2 in the four-column form, because the CIAP code comes
        // before it, and at index 1 in the two-column form.
        lista->SetValue(QStringLiteral("DESCRICAO"), v.value(colunas == 4 ? 2 : 1));
        // An empty restriction is stored as null, not as an empty text.
        if (colunas == 4) lista->SetValue(QStringLiteral("DISP_SEXO"), v.value(3).isEmpty() ? QVariant() : QVariant(v.value(3)));
        lista->Post();
    }
}

void TfrmRecepcao::AdicionaCondicaoAvaliada()
{
    // The coalesce keeps entries without a restriction: a comparison with null is not true in SQL,
    // so a plain DISP_SEXO <> 'F' would drop them. If the sex is neither M nor F no condition is
    // added and all entries are offered, whereas FiltraPorSexo then offers only the unrestricted
    // ones.
    const QString s = SexoLetra.toUpper();
    const QString restricao = s == QLatin1String("M") ? QStringLiteral(" and coalesce(DISP_SEXO, '') <> 'F'")
                              : s == QLatin1String("F") ? QStringLiteral(" and coalesce(DISP_SEXO, '') <> 'M'")
                                                        : QString();
    // The order of these columns is what adicionaItens relies on when it is called with 4: code,
    // CIAP code, description, sex. A change here or in the select has to be matched there.
    const TArrayFields campos{{QStringLiteral("Cód."), QStringLiteral("cod"), false, false, true},
                              {QStringLiteral("Cód. CIAP"), QStringLiteral("codigo_ciap"), true, true, true},
                              {QStringLiteral("Descrição"), QStringLiteral("descricao"), true, true, true},
                              {QStringLiteral("Disponível Sexo"), QStringLiteral("disp_sexo"), false, false, true}};
    adicionaItens(cdsCondAvaliada, QStringLiteral("COD_COND_AVALIADA"),
                  TfrmMultiSelect::Seleciona(this, Conexao(), QStringLiteral("Adicionar a(s) condições(s) avaliadas no atendimento"),
                                             campos,
                                             QStringLiteral("select cod, codigo_ciap, descricao, disp_sexo from CONDICAO_AVALIADA "
                                                            "where LISTA_PRINCIPAL = 'S'")
                                                 + restricao + QStringLiteral(" order by LISTA_PRINCIPAL desc, descricao"),
                                             {}, 0),
                  4);
}

void TfrmRecepcao::AdicionaCondutaAtend()
{
    // The two-column form for adicionaItens: the code first, then the description.
    const TArrayFields campos{{QStringLiteral("Cód."), QStringLiteral("cod"), true, true, true},
                              {QStringLiteral("Descrição"), QStringLiteral("descricao"), true, true, true}};
    adicionaItens(cdsCondutaAtend, QStringLiteral("COD_CONDUTA_ATEND"),
                  TfrmMultiSelect::Seleciona(this, Conexao(), QStringLiteral("Adicionar a(s) conduta(s) de atendimento"), campos,
                                             QStringLiteral("select cod, descricao from CONDUTA_ATENDIMENTO order by descricao"),
                                             {}, 0),
                  2);
}

void TfrmRecepcao::AdicionaCondutaOdonto()
{
    // The codes offered depend on the API version: version 1 leaves out 17 only, version 2 stops
    // at 16 and version 3 at 17. Code 18 is therefore offered for version 1 but not for 2 or 3.
    // Any other version gets the whole table.
    const int versao = TFuncaoGeral::VersaoIntegracaoEsus();
    QString filtro;
    if (versao == 1) filtro = QStringLiteral(" where cod <> 17");
    else if (versao == 2) filtro = QStringLiteral(" where cod <= 16");
    else if (versao == 3) filtro = QStringLiteral(" where cod <= 17");
    const TArrayFields campos{{QStringLiteral("Cód."), QStringLiteral("cod"), true, true, true},
                              {QStringLiteral("Descrição"), QStringLiteral("descricao"), true, true, true}};
    adicionaItens(cdsCondutaOdonto, QStringLiteral("COD_CONDUTA_ATEND_ODONTO"),
                  TfrmMultiSelect::Seleciona(this, Conexao(),
                                             QStringLiteral("Adicionar a(s) conduta(s) de atendimento odontológico"), campos,
                                             QStringLiteral("select cod, descricao from CONDUTA_ATENDIMENTO_ODONTO") + filtro
                                                 + QStringLiteral(" order by cod"),
                                             {}, 0),
                  2);
}

void TfrmRecepcao::AdicionaVigilanciaSaudeBucal()
{
    const TArrayFields campos{{QStringLiteral("Cód."), QStringLiteral("cod"), true, true, true},
                              {QStringLiteral("Descrição"), QStringLiteral("descricao"), true, true, true}};
    // This table is offered whole, without a condition on the API version or the patient's sex.
    adicionaItens(cdsVigilancia, QStringLiteral("COD_TIPO_VIGILANCIA_SAUDE_BUCAL"),
                  TfrmMultiSelect::Seleciona(this, Conexao(), QStringLiteral("Adicionar tipo de vigilância em saúde bucal"),
                                             campos,
                                             QStringLiteral("select cod, descricao from TIPO_VIGILANCIA_SAUDE_BUCAL order by descricao"),
                                             {}, 0),
                  2);
}

void TfrmRecepcao::ExcluiItemLista(TClientDataSet* lista)
{
    // With a closed or empty list there is nothing to delete, so the question is not asked.
    if (!lista->Active() || lista->IsEmpty()) return;
    // "No" is the default button, and any answer other than "Yes" keeps the item.
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Validação de exclusão"),
                         QStringLiteral("Confirma a exclusão do registro?"), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // The last branch takes any dataset that is not one of the first three, so a further list
    // would need a branch of its own to avoid using the row of dbgrdVigilancia.
    QTableView* g = lista == cdsCondAvaliada ? dbgrdCondAvaliada
                    : lista == cdsCondutaAtend ? dbgrdCondutaAtend
                    : lista == cdsCondutaOdonto ? dbgrdCondutaOdonto
                                                : dbgrdVigilancia;
    // The record marked in the grid is made current before the deletion. Grid rows count from 0
    // and records from 1, so row 2 is record 3. With no row marked, the dataset's own current
    // record is deleted.
    if (g->currentIndex().isValid()) lista->SetRecNo(g->currentIndex().row() + 1);
    lista->Delete();
}

// ---------------------------------------------------------------- searches

void TfrmRecepcao::sbtPesqCidClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código CID10"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("descr"), QStringLiteral("Descricao"), QString(), 250);
    // Only the first letter is used, in upper case, as that is the form in which the tables hold
    // the restriction.
    const QString sexo = SexoLetra.left(1).toUpper();
    const QString cod = pesquisa.Pesquisa(
        QStringLiteral("Condição Avaliada CID10 "), QStringLiteral("cod"), QStringLiteral("descr"),
        QStringLiteral("select cod, descr from CID10 where SEXO_OBRIGATORIO is null or SEXO_OBRIGATORIO = %1 "
                       "order by cast(descr as DOM_SORT_UPPER_ACENT_100)")
            .arg(TFuncaoGeral::TextoSQL(sexo)),
        false);
    // Without a choice the FAA is not put into edit mode, and its code stays as it was.
    if (cod.isEmpty()) return;
    editaFAA();
    cdsAtendNovo->SetValue(QStringLiteral("CID10"), cod);
    // The value was set in the dataset, so the combos are refilled to show it. It runs after
    // SetValue because the selection is taken from the field.
    FiltraPorSexo(valor("SEXO_PACIENTES"));
    focusNextChild();
}

void TfrmRecepcao::PesquisaCiap2(QComboBox* combo)
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codigo_ciap"), QStringLiteral("Código CIAP"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("descricao"), QStringLiteral("Descricao"), QString(), 250);
    // This column exists only in the result of the select, where the case expression turns the
    // letter into a word and gives "NÃO" for an entry without a restriction.
    pesquisa.AdicionaColuna(QStringLiteral("sexo"), QStringLiteral("Restrito ao Sexo"), QString(), 60);
    const QString sexo = SexoLetra.left(1).toUpper();
    const QString cod = pesquisa.Pesquisa(
        QStringLiteral("Condição Avaliada CIAP2 "), QStringLiteral("cod"), QStringLiteral("descricao"),
        QStringLiteral("select cod, codigo_ciap, descricao, case DISP_SEXO when 'F' then 'FEMININO' when 'M' then "
                       "'MASCULINO' else 'NÃO' end as sexo from CONDICAO_AVALIADA where LISTA_PRINCIPAL = 'N' and "
                       "(DISP_SEXO is null or DISP_SEXO = %1) order by cast(descricao as DOM_SORT_UPPER_ACENT_100)")
            .arg(TFuncaoGeral::TextoSQL(sexo)),
        false);
    // Without a choice the focus goes to the combo the search was started for, and the FAA is not
    // touched.
    if (cod.isEmpty()) {
        combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    editaFAA();
    // One search serves both combos: dblcbCiap2_01 writes CIAP2_01 and any other combo CIAP2_02.
    // The field takes the numeric key COD, not the CIAP code shown in the search; the CID-10
    // search stores its code as text.
    cdsAtendNovo->SetValue(combo == dblcbCiap2_01 ? QStringLiteral("CIAP2_01") : QStringLiteral("CIAP2_02"), cod.toLongLong());
    FiltraPorSexo(valor("SEXO_PACIENTES"));
    focusNextChild();
}

// ---------------------------------------------------------------- checks

void TfrmRecepcao::mostraFalhaEsus(TRecepcaoRegras::TControleEsus controle, const QString& texto)
{
    using C = TRecepcaoRegras::TControleEsus;
    // Stays null for a control without a case below; the message is then shown without moving the
    // focus.
    QWidget* alvo = nullptr;
    switch (controle) {
    case C::Local: alvo = dblcbLocalAtend; break;
    case C::TipoAtendimento: alvo = dblcbTipoAtendAB; break;
    case C::TipoConsultaOdonto: alvo = dblcbTipoConsOdonto; break;
    case C::GradeVigilancia: alvo = dbgrdVigilancia; break;
    case C::GradeCondutaOdonto: alvo = dbgrdCondutaOdonto; break;
    case C::GradeCondicao: alvo = dbgrdCondAvaliada; break;
    case C::GradeConduta: alvo = dbgrdCondutaAtend; break;
    default: break;
    }
    if (alvo) {
        // Climbs from the control to the tab page that contains it and brings that page to the
        // front. This comes before setFocus, because a control on a hidden page cannot take the
        // focus. The place and type combos sit outside the tabs, so for them the loop changes
        // nothing.
        for (QWidget* w = alvo; w; w = w->parentWidget())
            if (w == tsOdonto || w == tsIndividual) pgcEsus->setCurrentWidget(w);
        // ConfiguraEsus may have disabled the control, and a disabled one cannot take the focus.
        if (alvo->isEnabled()) alvo->setFocus(Qt::OtherFocusReason);
    }
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"), texto);
}

// Collects what the rules need into one plain structure, lets TRecepcaoRegras judge it and shows
// the first failure. The values come from the datasets, except for the sex text, which is read
// from the screen. The result is true only when the rules accept the data.
bool TfrmRecepcao::ValidaAtencaoBasica()
{
    TRecepcaoRegras::TDadosAtencaoBasica d;
    d.temLocal = !valor("COD_LOCAL_ATEND").isEmpty();
    // An empty field becomes 0 here, which is how the rules see a type that was not chosen. The
    // same holds for the dental consultation type below.
    d.tipoAtendimento = valor("COD_TIPO_ATEND_AB").toInt();
    d.odontologo = ProfissionalOdontologo();
    d.tipoConsultaOdonto = valor("COD_TIPO_CONSULTA_ODONTO").toInt();
    d.versaoApi = TFuncaoGeral::VersaoIntegracaoEsus();
    // Reads one column of a list as numbers, without moving its current record. A closed list
    // gives an empty result, the same as a list without items.
    const auto codigos = [](TClientDataSet* ds, int coluna) {
        QList<int> r;
        if (ds->Active())
            for (int i = 0; i < ds->RecordCount(); ++i) r << ds->RowValue(i, coluna).toInt();
        return r;
    };
    // Column 1 is the item's code in the select that montaEsus prepared. The rules get the codes
    // of the dental conducts themselves, but only the number of the surveillance items and of the
    // general conducts.
    d.condutasOdonto = codigos(cdsCondutaOdonto, 1);
    d.vigilancias = cdsVigilancia->Active() ? cdsVigilancia->RecordCount() : 0;
    if (cdsCondAvaliada->Active()) {
        const int x = cdsCondAvaliada->FieldByName(QStringLiteral("DISP_SEXO"))->Index();
        // One entry is added per condition, blank for those without a restriction, so the result
        // has as many entries as the list has rows.
        for (int i = 0; i < cdsCondAvaliada->RecordCount(); ++i)
            d.sexosCondicoes << cdsCondAvaliada->RowValue(i, x).toString().trimmed();
    }
    // The CID-10 code is text and may hold only blanks, so it is trimmed before the test.
    d.temCid10 = !valor("CID10").trimmed().isEmpty();
    d.temCiap2_01 = !valor("CIAP2_01").isEmpty();
    d.temCiap2_02 = !valor("CIAP2_02").isEmpty();
    d.condutas = cdsCondutaAtend->Active() ? cdsCondutaAtend->RecordCount() : 0;
    d.temPaciente = !valor("PAC").isEmpty();
    d.sexo = valor("SEXO_PACIENTES").trimmed().toUpper();
    d.sexoTexto = edtSexo->text();
    const TRecepcaoRegras::TResultadoAtencaoBasica r = TRecepcaoRegras::ValidaAtencaoBasica(d);
    if (r.valido()) return true;
    // Only the first problem is reported: the control it concerns gets the focus, and the next one
    // appears when the check is run again.
    mostraFalhaEsus(r.primeiro, r.mensagem);
    return false;
}
