/*
 * Collects the production lines of one competence as text records and holds the findings a checker
 * raises on them, with a grid, detail boxes and a printed list. The caller sets Competencia,
 * clears the findings and has the lines loaded, either whole through the two query datasets or in
 * slices from a cursor. Both ways fill cdsLinhasBPA, and a finding is built from the record that
 * is current there, so the checker must move to the line first. The grid, the bound boxes and the
 * report read cdsInconsistencias, whose current record also decides what the reference box shows.
 */
#include "UBPA_Consistencia.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "DataBinding.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "fCustomRel.h"

#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmBPA_Consistencia);

namespace {

// Financing types the BPA files accept.
const char* const kFinanciamento =
    "coalesce(pn.tpfinanc, '') in ('', 'AB - ATENCAO BASICA', 'ASSISTENCIA FARMACEUTICA', "
    "'FAEC - FUNDO DE ACOES ESTRATEGICAS E COMPENSACOES', 'INCENTIVO - MAC', 'MAC - MEDIA E ALTA COMPLEXIDADE', "
    "'VIGILANCIA EM SAUDE')";

// Two markers, in this order: the competence and the one-letter flag. Grouping by all twelve
// columns folds identical rows into one. With flag N a procedure that has both registers, 01 and
// 02, is returned here for origins F and X; with S the first "not exists" drops it and
// sqlConsolidado takes it instead. Origin G needs a procedure without 01, whatever the flag.
QString sqlIndividual()
{
    // A unit that reports through no other is checked as well: the reporting
    // unit is only looked up, as the individual export does.
    return QStringLiteral(
               "select bp.unid, bp.cbo, bp.proced, bp.idade, bp.func, bp.pac, bp.origem, bp.data, bp.codigo, bp.faa, "
               "bp.origem_esus, 'I' as tipo_registro "
               "from f_gera_proced_bpa(null, null, cast(? as integer)) bp "
               "inner join procednovo pn on pn.codigo = bp.proced "
               "inner join funcionarios fu on fu.cod = bp.func "
               "inner join pacientes pa on pa.codi_pacientes = bp.pac "
               "inner join ups u1 on u1.cod = bp.unid "
               "left join ups u2 on u2.cod = u1.geraunidade "
               "where exists (select 1 from procedregistro pr where pr.procednovo = bp.proced and pr.registro = '02') "
               "and (coalesce(cast(? as varchar(1)), 'N') = 'N' or not exists "
               "(select 1 from procedregistro p1 where p1.procednovo = bp.proced and p1.registro = '01')) "
               "and (upper(bp.origem) in ('F', 'X') or (upper(bp.origem) = 'G' and not exists "
               "(select 1 from procedregistro p1 where p1.procednovo = bp.proced and p1.registro = '01'))) and ")
        + QLatin1String(kFinanciamento)
        + QStringLiteral(" and bp.carater_cod in ('00', '01', '02', '03', '04', '05', '06') "
                         "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");
}

// Takes the same two markers as sqlIndividual. The grouped columns include codigo, faa and pac, so
// qtd is summed for each combination of those and not for the procedure over the month.
QString sqlConsolidado()
{
    // A unit whose geraunidade is null or its own code gets its own CNES, another one that of the
    // unit it points to. With valida_idade N, ages 30 and 41 both come out as 0; a null
    // valida_idade keeps the real age.
    return QStringLiteral(
               "select iif(u1.geraunidade is null or u1.geraunidade = u1.cod, u1.codcnes, u2.codcnes) as cnes, bp.cbo, "
               "bp.proced, iif(pn.valida_idade = 'N', 0, bp.idade) as idade, bp.unid, bp.origem, bp.data, bp.codigo, "
               "bp.faa, bp.origem_esus, 'C' as tipo_registro, bp.pac, sum(coalesce(bp.qtd, 0)) as qtd "
               "from f_gera_proced_bpa(null, null, cast(? as integer)) bp "
               "inner join procednovo pn on pn.codigo = bp.proced "
               "inner join ups u1 on u1.cod = bp.unid "
               "left join ups u2 on u2.cod = u1.geraunidade "
               "where exists (select 1 from procedregistro pr where pr.procednovo = bp.proced and pr.registro = '01') "
               "and (upper(bp.origem) in ('P', 'D', 'V', 'G', 'E') or (upper(coalesce(cast(? as varchar(1)), 'N')) = 'S' "
               "and upper(bp.origem) in ('F', 'X') and exists "
               "(select 1 from procedregistro p2 where p2.procednovo = bp.proced and p2.registro = '02'))) and ")
        + QLatin1String(kFinanciamento)
        + QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 order by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");
}

// An empty text is bound as null, because Firebird cannot cast an empty string to an integer; a
// null flag is then read as N by the coalesce in the queries.
QVariant ouNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

} // namespace

// The order matters: fields are added before CreateDataSet, and the datasets and boxes exist
// before they are bound. The public widget and dataset pointers have no initial value in the
// class, so they are unusable until this body has set them.
TfrmBPA_Consistencia::TfrmBPA_Consistencia(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmBPA_Consistencia"));
    setWindowTitle(QStringLiteral("Inconsistências do BPA"));

    const auto conecta = [](TClientDataSet* ds) {
        if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    };
    cdsIndividual = new TClientDataSet(this, QStringLiteral("cdsIndividual"));
    cdsIndividual->CommandText = sqlIndividual();
    conecta(cdsIndividual);
    cdsConsolidado = new TClientDataSet(this, QStringLiteral("cdsConsolidado"));
    cdsConsolidado->CommandText = sqlConsolidado();
    conecta(cdsConsolidado);

    // Every field is text, so rows of both queries fit one layout: FUNC is filled for individual
    // lines and CNES for consolidated ones. Twenty characters hold the longest 64-bit code, 19
    // digits and a sign.
    cdsLinhasBPA = new TClientDataSet(this, QStringLiteral("cdsLinhasBPA"));
    for (const char* f : {"UNID", "CBO", "PROCED", "IDADE", "FUNC", "PAC", "ORIGEM", "DATA", "FAA", "CODIGO"})
        cdsLinhasBPA->AddField(QString::fromLatin1(f), DbType::Varchar, 20);
    cdsLinhasBPA->AddField(QStringLiteral("ORIGEM_ESUS"), DbType::Varchar, 40);
    cdsLinhasBPA->AddField(QStringLiteral("TIPO_REGISTRO"), DbType::Varchar, 1);
    cdsLinhasBPA->AddField(QStringLiteral("CNES"), DbType::Varchar, 20);
    cdsLinhasBPA->CreateDataSet();

    cdsInconsistencias = new TClientDataSet(this, QStringLiteral("cdsInconsistencias"));
    cdsInconsistencias->AddField(QStringLiteral("ORIGEM"), DbType::Varchar, 1);
    cdsInconsistencias->AddField(QStringLiteral("UNID"), DbType::Integer);
    cdsInconsistencias->AddField(QStringLiteral("CBO"), DbType::Varchar, 6);
    cdsInconsistencias->AddField(QStringLiteral("PROCED"), DbType::Varchar, 10);
    cdsInconsistencias->AddField(QStringLiteral("IDADE"), DbType::SmallInt);
    cdsInconsistencias->AddField(QStringLiteral("FUNC"), DbType::BigInt);
    cdsInconsistencias->AddField(QStringLiteral("FAA"), DbType::BigInt);
    cdsInconsistencias->AddField(QStringLiteral("PAC"), DbType::BigInt);
    cdsInconsistencias->AddField(QStringLiteral("NOMEPROC"), DbType::Varchar, 250);
    cdsInconsistencias->AddField(QStringLiteral("DESCRICAO"), DbType::Varchar, 600);
    cdsInconsistencias->AddField(QStringLiteral("NOMEFUNC"), DbType::Varchar, 50);
    cdsInconsistencias->AddField(QStringLiteral("NOMEPAC"), DbType::Varchar, 70);
    cdsInconsistencias->AddField(QStringLiteral("NASC"), DbType::Date);
    cdsInconsistencias->AddField(QStringLiteral("MENS"), DbType::Varchar, 70)->Required = true;
    cdsInconsistencias->AddField(QStringLiteral("DATA"), DbType::Date);
    cdsInconsistencias->AddField(QStringLiteral("ORIGEM_ESUS"), DbType::Varchar, 50);
    cdsInconsistencias->AddField(QStringLiteral("CODIGO"), DbType::BigInt);
    cdsInconsistencias->CreateDataSet();

    dbgrdInconsistencias = componente<QTableView>(this, "dbgrdInconsistencias");
    m_modelo = new TDataSetModel(cdsInconsistencias, this);
    m_modelo->SetColumns({QStringLiteral("UNID"), QStringLiteral("CBO"), QStringLiteral("PROCED"), QStringLiteral("MENS"),
                          QStringLiteral("IDADE")},
                         {QStringLiteral("Unid."), QStringLiteral("CBO"), QStringLiteral("Procedimento"),
                          QStringLiteral("Mensagem"), QStringLiteral("Idade")});
    dbgrdInconsistencias->setModel(m_modelo);
    dbgrdInconsistencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdInconsistencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdInconsistencias->horizontalHeader()->setStretchLastSection(true);
    dbgrdInconsistencias->setSortingEnabled(false);
    // The dataset does the sorting, not the view. campos repeats the column order given to
    // SetColumns: a click on section 2 sorts by PROCED, and a column added there needs its entry
    // and a higher limit here.
    connect(dbgrdInconsistencias->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        static const char* const campos[] = {"UNID", "CBO", "PROCED", "MENS", "IDADE"};
        if (coluna >= 0 && coluna < 5) cdsInconsistencias->SortBy(QString::fromLatin1(campos[coluna]));
    });
    // The grid counts rows from 0 and the dataset records from 1, so row 4 is record 5. The
    // comparison keeps a selection that merely follows the dataset from moving it again. setModel
    // gives the view a new selection model, so this connection has to come after it.
    connect(dbgrdInconsistencias->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid() && i.row() + 1 != cdsInconsistencias->RecNo()) cdsInconsistencias->SetRecNo(i.row() + 1);
            });

    const auto le = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setReadOnly(true);
        return e;
    };
    edtQuantidade = le("edtQuantidade");
    dbedtNomePac = le("dbedtNomePac");
    dbedtPac = le("dbedtPac");
    dbedtNasc = le("dbedtNasc");
    dbedtNomeFunc = le("dbedtNomeFunc");
    dbedtFunc = le("dbedtFunc");
    dbedtDescricao = le("dbedtDescricao");
    dbedtNomeProc = le("dbedtNomeProc");
    dbedtData = le("dbedtData");
    edtReferencia = le("edtReferencia");
    dbedtOrigem = le("dbedtOrigem");
    DataBinding::bindEdit(dbedtNomePac, cdsInconsistencias, QStringLiteral("NOMEPAC"));
    DataBinding::bindEdit(dbedtPac, cdsInconsistencias, QStringLiteral("PAC"));
    DataBinding::bindEdit(dbedtNasc, cdsInconsistencias, QStringLiteral("NASC"));
    DataBinding::bindEdit(dbedtNomeFunc, cdsInconsistencias, QStringLiteral("NOMEFUNC"));
    DataBinding::bindEdit(dbedtFunc, cdsInconsistencias, QStringLiteral("FUNC"));
    DataBinding::bindEdit(dbedtDescricao, cdsInconsistencias, QStringLiteral("DESCRICAO"));
    DataBinding::bindEdit(dbedtNomeProc, cdsInconsistencias, QStringLiteral("NOMEPROC"));
    DataBinding::bindEdit(dbedtData, cdsInconsistencias, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtOrigem, cdsInconsistencias, QStringLiteral("ORIGEM"));

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int linha = 0;
    // linha is captured by reference and grows with each call, so the calls fill the form from the
    // top in the order they stand. Without a second widget, columns 2 and 3 of the row stay empty.
    const auto par = [&](const QString& t1, QWidget* w1, const QString& t2 = QString(), QWidget* w2 = nullptr) {
        g->addWidget(rotulo(t1, w1, this), linha, 0);
        g->addWidget(w1, linha, 1);
        if (w2) {
            g->addWidget(rotulo(t2, w2, this), linha, 2);
            g->addWidget(w2, linha, 3);
        }
        ++linha;
    };
    par(QStringLiteral("Paciente.:"), dbedtNomePac, QStringLiteral("Cód.Pac.:"), dbedtPac);
    par(QStringLiteral("Dt.Nasc.:"), dbedtNasc, QStringLiteral("Data.:"), dbedtData);
    par(QStringLiteral("Servidor.:"), dbedtNomeFunc, QStringLiteral("Cód.Serv:"), dbedtFunc);
    par(QStringLiteral("CBO.:"), dbedtDescricao);
    par(QStringLiteral("Procedimento.:"), dbedtNomeProc);
    // Laid by hand because the label must be kept: MostraOrigem changes its caption. This is row
    // 5, after five calls of par, and the increment below sends Quantidade to row 6.
    lblReferencia = rotulo(QStringLiteral("FAA.:"), edtReferencia, this, QStringLiteral("lblReferencia"));
    g->addWidget(lblReferencia, linha, 0);
    g->addWidget(edtReferencia, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Origem Proced.:"), dbedtOrigem, this), linha, 2);
    g->addWidget(dbedtOrigem, linha++, 3);
    par(QStringLiteral("Quantidade.:"), edtQuantidade);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(dbgrdInconsistencias, 1);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnFirst, btnPrior, btnNext, btnLast, btnImprimir, btnFechar}));

    connect(cdsInconsistencias, &TClientDataSet::recordChanged, this, &TfrmBPA_Consistencia::MostraOrigem);
    connect(btnFirst, &QPushButton::clicked, this, [this] { cdsInconsistencias->First(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { cdsInconsistencias->Prior(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { cdsInconsistencias->Next(); });
    connect(btnLast, &QPushButton::clicked, this, [this] { cdsInconsistencias->Last(); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmBPA_Consistencia::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 520);
}

// Upper-cased because sqlIndividual compares the value with a capital N. A blank setting becomes
// N, so procedures with both registers stay among the individual lines.
QString TfrmBPA_Consistencia::flagIndividualizado() const
{
    const QString f = TFuncaoConfig::LeConfigAux(QStringLiteral("BPA_INDIV_P_CONSOL"), QStringLiteral("F")).trimmed();
    return f.isEmpty() ? QStringLiteral("N") : f.toUpper();
}

// Closing first makes a second call read again for the present Competencia. The values follow the
// order of the markers, and cdsLinhasBPA is untouched until CarregaLinhasBPA runs.
void TfrmBPA_Consistencia::AbreIndividual()
{
    cdsIndividual->Close();
    cdsIndividual->SetParams({ouNulo(Competencia), ouNulo(flagIndividualizado())});
    cdsIndividual->Open();
}

// Takes the same values as AbreIndividual, but the flag works the other way round: here S adds
// lines of origins F and X.
void TfrmBPA_Consistencia::AbreConsolidado()
{
    cdsConsolidado->Close();
    cdsConsolidado->SetParams({ouNulo(Competencia), ouNulo(flagIndividualizado())});
    cdsConsolidado->Open();
}

// Copies the rows of whichever query is open, individual ones first, so the caller chooses the
// contents by what it opened. Passing false appends to the lines already there, and a second such
// call doubles them.
void TfrmBPA_Consistencia::CarregaLinhasBPA(bool esvazia)
{
    if (esvazia) cdsLinhasBPA->EmptyDataSet();
    const auto texto = [](const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toString()); };
    for (TClientDataSet* ds : {cdsIndividual, cdsConsolidado}) {
        if (!ds->Active()) continue;
        ds->FetchAll();
        const bool individual = ds == cdsIndividual;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            cdsLinhasBPA->Append();
            for (const char* f : {"UNID", "CBO", "PROCED", "IDADE", "PAC", "ORIGEM", "DATA", "CODIGO", "FAA", "ORIGEM_ESUS",
                                  "TIPO_REGISTRO"}) {
                const TField* campo = ds->FindField(QString::fromLatin1(f));
                if (!campo) continue;
                QVariant v = ds->RowValue(r, campo->Index());
                // Dates are kept as ISO text, such as 2019-03-05, the form AdicionaInconsistencia
                // parses back.
                if (v.typeId() == QMetaType::QDate) v = v.toDate().toString(Qt::ISODate);
                cdsLinhasBPA->SetValue(QString::fromLatin1(f), texto(v));
            }
            if (individual) cdsLinhasBPA->SetValue(QStringLiteral("FUNC"), texto(ds->RowValue(r, ds->FieldByName(QStringLiteral("FUNC"))->Index())));
            else cdsLinhasBPA->SetValue(QStringLiteral("CNES"), texto(ds->RowValue(r, ds->FieldByName(QStringLiteral("CNES"))->Index())));
            cdsLinhasBPA->Post();
        }
    }
    cdsLinhasBPA->First();
}

// With lote 5000 and 12000 rows, cada runs at 5000 and 10000 while the cursor is open, then once
// for the last 2000 after the commit, and 12000 is returned. Record numbers restart at 1 in each
// slice, so cada must keep none between calls. A lote of 1 or less gives one line per slice.
int TfrmBPA_Consistencia::PercorreIndividual(int lote, const std::function<void()>& cada)
{
    // Just the command text of this dataset is used below. The lines are emptied before the
    // connection test, so nothing of an earlier run remains when 0 is returned.
    cdsIndividual->Close();
    cdsLinhasBPA->EmptyDataSet();
    if (!dmConexao) return 0;
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    int lidas = 0;
    {
        DbStatement st(*tr, cdsIndividual->CommandText);
        st.bindAll({ouNulo(Competencia), ouNulo(flagIndividualizado())});
        st.open();
        // Column of the statement for each field of the lines, as
        // CarregaLinhasBPA copies them.
        static const char* const campos[] = {"UNID", "CBO", "PROCED", "IDADE", "PAC", "ORIGEM", "DATA",
                                             "CODIGO", "FAA", "ORIGEM_ESUS", "TIPO_REGISTRO", "FUNC"};
        struct Par {
            int coluna, campo;
        };
        // Columns and fields are matched by name once, so the fetch loop works on plain indexes. A
        // name the statement lacks gets no pair, and its field is then not set.
        std::vector<Par> pares;
        for (const char* f : campos) {
            const QString nome = QString::fromLatin1(f);
            for (int i = 0; i < st.columns().size(); ++i)
                if (st.columns()[i].name.compare(nome, Qt::CaseInsensitive) == 0) {
                    pares.push_back({i, cdsLinhasBPA->FieldByName(nome)->Index()});
                    break;
                }
        }
        while (st.fetch()) {
            cdsLinhasBPA->Append();
            for (const Par& p : pares) {
                QVariant v = st.value(p.coluna);
                // toString would turn a null into an empty text, so it is handled apart and stays
                // null.
                if (v.isNull()) {
                    cdsLinhasBPA->Fields()[size_t(p.campo)]->SetValue(QVariant());
                    continue;
                }
                if (v.typeId() == QMetaType::QDate) v = v.toDate().toString(Qt::ISODate);
                cdsLinhasBPA->Fields()[size_t(p.campo)]->SetValue(QVariant(v.toString()));
            }
            cdsLinhasBPA->Post();
            ++lidas;
            // Tested after Post, so the slice includes the line just read. cada starts on the
            // first record, and the lines are emptied as soon as it returns.
            if (cdsLinhasBPA->RecordCount() >= lote) {
                cdsLinhasBPA->First();
                if (cada) cada();
                cdsLinhasBPA->EmptyDataSet();
            }
        }
    }
    tr->commit();
    // Rows of an incomplete last slice. When the total is an exact multiple of lote the dataset is
    // empty here and cada is not called again.
    if (cdsLinhasBPA->RecordCount() > 0) {
        cdsLinhasBPA->First();
        if (cada) cada();
    }
    return lidas;
}

// The cached names go too, so the next run reads them again from the registers. Quantidade
// restarts with the records, because AdicionaInconsistencia adds one to it per finding.
void TfrmBPA_Consistencia::LimpaInconsistencias()
{
    cdsInconsistencias->EmptyDataSet();
    m_nomes.clear();
    Quantidade = 0;
    edtQuantidade->setText(QStringLiteral("0"));
}

// Builds one finding from the current record of cdsLinhasBPA; the message and the patient's name
// and birth date come from the caller. The values are copied, so the finding outlives the slice it
// came from.
void TfrmBPA_Consistencia::AdicionaInconsistencia(const QString& Mensagem, const QString& NomePac, const QString& Nasc)
{
    const auto linha = [this](const char* f) { return cdsLinhasBPA->FieldByName(QString::fromLatin1(f))->AsString().trimmed(); };
    const QString cbo = linha("CBO");
    const QString proced = linha("PROCED");
    const bool individual = linha("TIPO_REGISTRO") == QLatin1String("I");
    const QString func = individual ? linha("FUNC") : QString();
    const QString origem = linha("ORIGEM").toUpper();
    const QString esus = linha("ORIGEM_ESUS");

    cdsInconsistencias->Append();
    // Empty text is stored as null, which the numeric fields such as UNID, IDADE and FAA need when
    // the line has no value.
    const auto poe = [this](const char* f, const QString& v) {
        cdsInconsistencias->SetValue(QString::fromLatin1(f), v.isEmpty() ? QVariant() : QVariant(v));
    };
    poe("MENS", Mensagem);
    poe("CBO", cbo);
    poe("PROCED", proced);
    poe("FUNC", func);
    poe("UNID", linha("UNID"));
    poe("IDADE", linha("IDADE"));
    poe("ORIGEM", origem);
    poe("FAA", linha("FAA"));
    poe("PAC", linha("PAC"));
    const QDate data = QDate::fromString(linha("DATA"), Qt::ISODate);
    cdsInconsistencias->SetValue(QStringLiteral("DATA"), data.isValid() ? QVariant(data) : QVariant());
    // Names looked up once per code during a run.
    const auto nome = [this](const QString& tabela, const QString& campo, const QString& chave, const QString& valor, bool aspas) {
        // The key holds the table and the value, not the field. That works while each table is
        // asked for one field; a second field of the same table would get the first one's text.
        const QString k = tabela + QLatin1Char('|') + valor;
        auto it = m_nomes.find(k);
        if (it == m_nomes.end()) it = m_nomes.insert(k, TFuncaoGeral::BuscaCampo(tabela, campo, chave, valor, aspas));
        return *it;
    };
    if (!func.isEmpty()) poe("NOMEFUNC", nome(QStringLiteral("FUNCIONARIOS"), QStringLiteral("NOME"), QStringLiteral("COD"), func, false));
    if (!proced.isEmpty())
        poe("NOMEPROC", nome(QStringLiteral("PROCEDNOVO"), QStringLiteral("NOME"), QStringLiteral("CODIGO"), proced, true));
    if (!cbo.isEmpty()) poe("DESCRICAO", nome(QStringLiteral("CBO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"), cbo, true));
    poe("NOMEPAC", NomePac.left(70));
    // The closing window passes dd/MM/yyyy, and an ISO date is accepted as the second form. If
    // neither fits, the birth date is null.
    QDate nasc = QDate::fromString(Nasc, QStringLiteral("dd/MM/yyyy"));
    if (!nasc.isValid()) nasc = QDate::fromString(Nasc, Qt::ISODate);
    cdsInconsistencias->SetValue(QStringLiteral("NASC"), nasc.isValid() ? QVariant(nasc) : QVariant());
    QString esusTexto = esus;
    // ATENDIMENTO_INDIVIDUAL becomes ATENDIMENTO INDIVIDUAL, the form MostraOrigem compares with.
    // The test below uses esus, which still has the underscore.
    esusTexto.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (origem == QLatin1String("E")) {
        if (esus == QLatin1String("ATENDIMENTO_INDIVIDUAL")) poe("CODIGO", linha("CODIGO"));
        poe("ORIGEM_ESUS", esusTexto);
    } else if (origem == QLatin1String("X")) {
        poe("CODIGO", linha("CODIGO"));
    }
    cdsInconsistencias->Post();
    ++Quantidade;
    MostraOrigem();
}

// Picks the caption and the source of the reference: CODIGO for an individual attendance of origin
// E and for X, the origin text for other E records, and FAA for the rest. The individual
// attendance has to be tested before the general E case, or it would show its text instead of its
// code.
void TfrmBPA_Consistencia::MostraOrigem()
{
    if (!cdsInconsistencias->Active() || cdsInconsistencias->IsEmpty()) {
        lblReferencia->setText(QStringLiteral("FAA.:"));
        edtReferencia->clear();
        return;
    }
    const QString origem = cdsInconsistencias->FieldByName(QStringLiteral("ORIGEM"))->AsString().trimmed().toUpper();
    const QString esus = cdsInconsistencias->FieldByName(QStringLiteral("ORIGEM_ESUS"))->AsString().trimmed();
    const QString codigo = cdsInconsistencias->FieldByName(QStringLiteral("CODIGO"))->AsString();
    if (origem == QLatin1String("E") && esus == QLatin1String("ATENDIMENTO INDIVIDUAL")) {
        lblReferencia->setText(QStringLiteral("FAA.:"));
        edtReferencia->setText(codigo);
    } else if (origem == QLatin1String("X")) {
        lblReferencia->setText(QStringLiteral("Agendam.:"));
        edtReferencia->setText(codigo);
    } else if (origem == QLatin1String("E")) {
        lblReferencia->setText(QStringLiteral("Origem:"));
        edtReferencia->setText(esus);
    } else {
        lblReferencia->setText(QStringLiteral("FAA.:"));
        edtReferencia->setText(cdsInconsistencias->FieldByName(QStringLiteral("FAA"))->AsString());
    }
}

// Prints the findings held in memory. Titles and details use the same positions and widths, so a
// column moved in one band must be moved in the other. The last column takes what is left of the
// width past 219.
void TfrmBPA_Consistencia::btnImprimirClick()
{
    TReport r;
    r.Caption = QStringLiteral("Inconsistência");
    r.Page.Orientation = TPageOrientation::Landscape;
    r.Page.setMargins(10);
    const qreal largura = r.Page.contentWidth();
    TReportBand& cab = r.PageHeader(26);
    TReportItem* brasao = &cab.AddPicture(0, 0, 18, 18, QImage());
    TReportItem* prefeitura = &cab.AddLabel(20, 0, 160, 6, QString()).bold().size(12);
    TReportItem* dizer = &cab.AddLabel(20, 7, 160, 5, QString());
    cab.AddLabel(largura - 45, 0, 45, 5, QStringLiteral("Data: [DATE]")).right();
    cab.AddLabel(largura - 45, 7, 45, 5, QStringLiteral("Página: [PAGE]")).right();
    cab.AddLabel(0, 19, largura, 6, QStringLiteral("Inconsistência")).center().bold().size(11);
    TfrmCustomRel::PreencheCabecalho(brasao, prefeitura, dizer);

    TReportBand& titulos = r.ColumnHeader(6).bold();
    titulos.AddLabel(0, 0, 12, 5, QStringLiteral("Unid"));
    titulos.AddLabel(13, 0, 16, 5, QStringLiteral("CBO"));
    titulos.AddLabel(30, 0, 22, 5, QStringLiteral("Procedimento"));
    titulos.AddLabel(53, 0, 18, 5, QStringLiteral("FAA"));
    titulos.AddLabel(72, 0, 75, 5, QStringLiteral("Paciente Cod  -  Nome"));
    titulos.AddLabel(148, 0, 70, 5, QStringLiteral("Mensagem"));
    titulos.AddLabel(219, 0, largura - 219, 5, QStringLiteral("Func Cod  -  Nome"));
    titulos.AddHLine(5.5);

    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 12, 5, QStringLiteral("UNID"));
    d.AddField(13, 0, 16, 5, QStringLiteral("CBO"));
    d.AddField(30, 0, 22, 5, QStringLiteral("PROCED"));
    d.AddField(53, 0, 18, 5, QStringLiteral("FAA"));
    d.AddField(72, 0, 75, 5, QStringLiteral("PACIENTE"));
    d.AddField(148, 0, 70, 5, QStringLiteral("MENS"));
    d.AddField(219, 0, largura - 219, 5, QStringLiteral("FUNCIONARIO"));

    TReportBand& s = r.Summary(7);
    s.AddHLine(0.5);
    s.AddLabel(0, 1.5, 50, 5, QStringLiteral("Quantidade de inconsistencias:")).bold();
    s.AddCount(51, 1.5, 20, 5).bold();

    QVector<QVariantList> linhas;
    const auto valor = [this](int r, const char* f) {
        return cdsInconsistencias->RowValue(r, cdsInconsistencias->FieldByName(QString::fromLatin1(f))->Index());
    };
    for (int i = 0; i < cdsInconsistencias->RecordCount(); ++i) {
        // Code and name share a column: code 12 with name ANA prints as 12 - ANA, and a finding
        // without a professional prints just the dash.
        const QString pac = valor(i, "PAC").toString() + QStringLiteral(" - ") + valor(i, "NOMEPAC").toString();
        const QString func = valor(i, "FUNC").toString() + QStringLiteral(" - ") + valor(i, "NOMEFUNC").toString();
        linhas << QVariantList{valor(i, "UNID"), valor(i, "CBO"), valor(i, "PROCED"), valor(i, "FAA"), pac, valor(i, "MENS"), func};
    }
    // These names follow the order of the values put in each row above, and the detail band refers
    // to its columns by them.
    TListReportSource fonte({QStringLiteral("UNID"), QStringLiteral("CBO"), QStringLiteral("PROCED"), QStringLiteral("FAA"),
                             QStringLiteral("PACIENTE"), QStringLiteral("MENS"), QStringLiteral("FUNCIONARIO")},
                            linhas);
    TReportOutput::Preview(r.Render(fonte), this);
}
