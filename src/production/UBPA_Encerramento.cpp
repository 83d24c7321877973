/*
 * Lists the units with their competences, adds the units with production that COMPET_UPS lacks,
 * and closes the marked rows once the check of their individual lines gives no finding. A refresh
 * opens the grid, appends the missing units in batches and opens it again. Closing gathers the
 * marked competences, has a findings window read each one in slices, loads the registers a slice
 * needs into caches and tests each line against them. Changes are made in cdsEncerramento and
 * reach the table through aplica, so that call has to come before the grid is reopened.
 */
#include "UBPA_Encerramento.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UBPA_Consistencia.h"
#include "UBPA_GravaEncerr.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <functional>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <set>

REGISTRA_CLASSE(TfrmBPA_Encerramento);

namespace {

// The flag columns show a mark; the competence reads "Jan/2019".
class TModeloEncerramento : public TDataSetModel {
public:
    using TDataSetModel::TDataSetModel;
    // Column numbers follow the SetColumns call in the constructor: 1 is the closed flag, 2 the
    // competence and 5 to 7 the exports. A flag column returns a check state and an empty display
    // value, so the letter itself is not painted. The column reported by CheckColumn is left to
    // the base model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int c = index.column();
        if (c == 2 && role == Qt::DisplayRole) {
            const QString v = TDataSetModel::data(index, role).toString().trimmed();
            if (v.size() != 6) return v;
            return TFuncaoGeral::NomeMes(v.right(2).toInt()).left(3) + QLatin1Char('/') + v.left(4);
        }
        if ((c == 1 || c >= 5) && c != CheckColumn()) {
            if (role == Qt::CheckStateRole)
                return TDataSetModel::data(index, Qt::DisplayRole).toString().trimmed().toUpper() == QLatin1String("S")
                           ? Qt::Checked
                           : Qt::Unchecked;
            if (role == Qt::DisplayRole) return QVariant();
        }
        return TDataSetModel::data(index, role);
    }
};

QString competenciaDoRegistro(const QString& anoMes)
{
    return anoMes.size() == 6 ? anoMes.right(2) + QLatin1Char('/') + anoMes.left(4) : anoMes;
}

} // namespace

TfrmBPA_Encerramento::TfrmBPA_Encerramento(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmBPA_Encerramento"));
    setWindowTitle(QStringLiteral("Encerramento Mensal de BPA"));

    cdsEncerramento = new TClientDataSet(this, QStringLiteral("cdsEncerramento"));
    if (dmConexao) cdsEncerramento->SetConnection(&dmConexao->SQLConexao);
    // The competence is bound twice: 0 returns all competences, 201901 just that one. Marcada is a
    // constant N and NFAN comes from ups, so neither belongs to COMPET_UPS; marks live in memory
    // and are lost whenever the query is reopened.
    cdsEncerramento->CommandText = QStringLiteral(
        "select cast('N' as char(1)) as Marcada, c.Encerrada, c.Compet, c.Unid_cod, u.nfan, c.Export_Basica, "
        "c.Export_Media, c.Export_Indiv, c.Obsv, c.Usuario_Cod from compet_ups c inner join ups u on u.cod = c.unid_cod "
        "where cast(? as integer) = 0 or c.compet = cast(? as integer) order by c.compet desc, c.unid_cod");
    cdsEncerramento->UpdateTableName = QStringLiteral("COMPET_UPS");
    cdsEncerramento->SetKeyFields({QStringLiteral("COMPET"), QStringLiteral("UNID_COD")});
    // Only the closing state and the observation are ever changed; a pair
    // that another workstation created meanwhile is taken as present.
    cdsEncerramento->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d, bool& aplicado) {
        const auto novo = [&](const char* f) { return d.NewValues.value(ds.FieldByName(QString::fromLatin1(f))->Index()); };
        const auto antigo = [&](const char* f) { return d.OldValues.value(ds.FieldByName(QString::fromLatin1(f))->Index()); };
        const auto mudou = [&](const char* f) { return d.Changed.value(ds.FieldByName(QString::fromLatin1(f))->Index()); };
        // Set before any test, so the record counts as dealt with even when nothing is written. A
        // row whose one change is the mark therefore passes without an update.
        aplicado = true;
        if (d.Kind == TUpdateKind::ukInsert) {
            // The "not exists" skips a pair that is already visible. A pair another transaction
            // inserts in between still hits the unique key, and that error alone is swallowed; the
            // rest is thrown on.
            try {
                tr.execute(QStringLiteral("insert into compet_ups (unid_cod, compet, encerrada, export_basica, export_media, "
                                          "export_indiv, usuario_cod) select ?, ?, 'N', 'N', 'N', 'N', ? from rdb$database "
                                          "where not exists (select 1 from compet_ups where unid_cod = ? and compet = ?)"),
                           {novo("UNID_COD"), novo("COMPET"), novo("USUARIO_COD"), novo("UNID_COD"), novo("COMPET")});
            } catch (const DbError& e) {
                if (!e.isUniqueViolation()) throw;
            }
        } else if (d.Kind == TUpdateKind::ukModify && (mudou("ENCERRADA") || mudou("OBSV"))) {
            // The row is found by its old key values, and both columns are written even when just
            // one changed. The export flags are left out, so this update cannot overwrite them
            // with an older copy from the grid.
            tr.execute(QStringLiteral("update compet_ups set encerrada = ?, obsv = ? where unid_cod = ? and compet = ?"),
                       {novo("ENCERRADA"), novo("OBSV"), antigo("UNID_COD"), antigo("COMPET")});
        }
    };
    cdsEncerramento->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };

    edtCompet = componente<QLineEdit>(this, "edtCompet");
    edtCompet->setReadOnly(true);
    edtCompet->setMaximumWidth(80);
    spbtnAnterior = botao<QToolButton>(this, "spbtnAnterior", QStringLiteral("<"));
    spbtnAnterior->setToolTip(QStringLiteral("Competência anterior"));
    ckbApenasAtual = componente<QCheckBox>(this, "ckbApenasAtual");
    ckbApenasAtual->setText(QStringLiteral("Apenas Competência Atual"));
    ckbApenasAtual->setChecked(true);
    edtQuantidade = componente<QLineEdit>(this, "edtQuantidade");
    edtQuantidade->setReadOnly(true);
    edtQuantidade->setMaximumWidth(80);
    edtAviso = componente<QLineEdit>(this, "edtAviso");
    edtAviso->setReadOnly(true);
    edtAviso->setVisible(false);
    pbEncerramento = componente<QProgressBar>(this, "pbEncerramento");
    pbEncerramento->setValue(0);

    dbgrdEncerramento = componente<QTableView>(this, "dbgrdEncerramento");
    m_modelo = new TModeloEncerramento(cdsEncerramento, this);
    m_modelo->SetColumns({QStringLiteral("MARCADA"), QStringLiteral("ENCERRADA"), QStringLiteral("COMPET"),
                          QStringLiteral("UNID_COD"), QStringLiteral("NFAN"), QStringLiteral("EXPORT_BASICA"),
                          QStringLiteral("EXPORT_MEDIA"), QStringLiteral("EXPORT_INDIV")},
                         {QStringLiteral("Selec."), QStringLiteral("Encerr."), QStringLiteral("Compet."), QStringLiteral("Unid"),
                          QStringLiteral("Nome da Unidade"), QStringLiteral("Básica"), QStringLiteral("Média"),
                          QStringLiteral("Indiv.")});
    dbgrdEncerramento->setModel(m_modelo);
    DataBinding::bindCheckColumn(dbgrdEncerramento, m_modelo, 0);
    dbgrdEncerramento->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdEncerramento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdEncerramento->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    connect(dbgrdEncerramento->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && cdsEncerramento->Active() && i.row() + 1 != cdsEncerramento->RecNo())
            cdsEncerramento->SetRecNo(i.row() + 1);
    });
    // A double click acts as the button, except on the mark column, where it would start a closing
    // while the user is marking rows.
    connect(dbgrdEncerramento, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() != 0) btnEncerrarClick();
    });

    btnAtualizar = botao<QPushButton>(this, "btnAtualizar", QStringLiteral("Atualizar"));
    btnMarcar = botao<QPushButton>(this, "btnMarcar", QStringLiteral("Marcar"));
    btnEncerrar = botao<QPushButton>(this, "btnEncerrar", QStringLiteral("Encerrar"));
    btnProcedimentos = botao<QPushButton>(this, "btnProcedimentos", QStringLiteral("Procedimentos"));
    btnRelatorio = botao<QPushButton>(this, "btnRelatorio", QStringLiteral("Relatório"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    lblStatus = new QLabel(QStringLiteral("As 3 colunas da direita são sobre as Exportações.: "
                                          "Atenção Básica, Média Complexidade e Individalizado"),
                           this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Competência.:"), edtCompet, this));
    topo->addWidget(edtCompet);
    topo->addWidget(spbtnAnterior);
    topo->addWidget(ckbApenasAtual);
    topo->addStretch();
    topo->addWidget(rotulo(QStringLiteral("Quantidade.:"), edtQuantidade, this));
    topo->addWidget(edtQuantidade);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(dbgrdEncerramento, 1);
    principal->addWidget(edtAviso);
    principal->addWidget(pbEncerramento);
    principal->addLayout(linhaDeBotoes({btnAtualizar, btnMarcar, btnEncerrar, btnProcedimentos, btnRelatorio, btnFechar}));
    principal->addWidget(lblStatus);

    connect(cdsEncerramento, &TClientDataSet::recordChanged, this, &TfrmBPA_Encerramento::atualizaBotao);
    connect(cdsEncerramento, &TClientDataSet::fieldChanged, this, &TfrmBPA_Encerramento::atualizaBotao);
    // Neither this button nor the check box below reloads the grid; the new competence or filter
    // is read at the next abreGrade.
    connect(spbtnAnterior, &QToolButton::clicked, this, [this] { TFuncaoGeral::MudaCompetencia(edtCompet, false); });
    connect(ckbApenasAtual, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado) {
            resize(width(), qMax(height(), 560));
            if (y() > 100) move(x(), 20);
        }
    });
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmBPA_Encerramento::btnAtualizarClick);
    connect(btnMarcar, &QPushButton::clicked, this, &TfrmBPA_Encerramento::btnMarcarClick);
    connect(btnEncerrar, &QPushButton::clicked, this, &TfrmBPA_Encerramento::btnEncerrarClick);
    connect(btnProcedimentos, &QPushButton::clicked, this, &TfrmBPA_Encerramento::btnProcedimentosClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TfrmBPA_Encerramento::btnRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 420);
}

// Defaulted in this file, where TfrmBPA_Consistencia is a complete type, because destroying the
// owning pointer m_consistencia needs its destructor.
TfrmBPA_Encerramento::~TfrmBPA_Encerramento() = default;

QString TfrmBPA_Encerramento::CompetenciaAnoMes() const
{
    return TFuncaoGeral::CompetenciaAnoMes(edtCompet->text());
}

// The competence must be in edtCompet before the refresh, which reads it. m_tabelaVazia is worked
// out here and cleared by the refresh, so the conversion notice does not return each time the
// button is pressed.
void TfrmBPA_Encerramento::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(edtCompet, 20);
    m_tabelaVazia = dmConexao
                    && dmConexao->SQLConexao.selectValue(QStringLiteral("select count(*) from compet_ups")).toInt() == 0;
    btnAtualizarClick();
}

// A value of 0 switches the filter of the query off. The rows are fetched to the end, since
// mostraQuantidade and ProcessaMarcadas rely on the record count.
void TfrmBPA_Encerramento::abreGrade()
{
    const int atual = ckbApenasAtual->isChecked() ? CompetenciaAnoMes().toInt() : 0;
    cdsEncerramento->Close();
    cdsEncerramento->SetParams({atual, atual});
    cdsEncerramento->Open();
    cdsEncerramento->FetchAll();
    // These two are not columns of COMPET_UPS, so they are taken out of the update. This is
    // repeated after each opening.
    for (const char* f : {"NFAN", "MARCADA"}) cdsEncerramento->FieldByName(QString::fromLatin1(f))->InUpdate = false;
}

void TfrmBPA_Encerramento::mostraQuantidade()
{
    edtQuantidade->setText(QString::number(cdsEncerramento->RecordCount()));
}

// True means nothing is left to write, also when there was no change at all. On false the rows
// stay pending, so the callers return at once: reopening the grid would throw them away.
bool TfrmBPA_Encerramento::aplica()
{
    cdsEncerramento->CheckBrowseMode();
    if (cdsEncerramento->ChangeCount() == 0) return true;
    if (cdsEncerramento->ApplyUpdates(0) != 0) return false;   // the grid keeps the pending rows
    ++LotesAplicados;
    return true;
}

// Follows the closed flag of the current row, not of the marked ones; with no rows the caption is
// Encerrar. btnEncerrarClick branches on the same field.
void TfrmBPA_Encerramento::atualizaBotao()
{
    const bool fechada = cdsEncerramento->Active() && !cdsEncerramento->IsEmpty()
                         && cdsEncerramento->FieldByName(QStringLiteral("ENCERRADA"))->AsString().trimmed() == QLatin1String("S");
    btnEncerrar->setText(fechada ? QStringLiteral("Reabrir") : QStringLiteral("Encerrar"));
}

// Brings the table in line with the production: opens the grid, appends a row for each unit that
// has lines in the competence but no COMPET_UPS row, writes them and opens the grid again, which
// shows the stored rows in the query's order. A failed write ends the method before the reopening,
// so the pending rows remain in view.
void TfrmBPA_Encerramento::btnAtualizarClick()
{
    if (!dmConexao) return;
    if (m_tabelaVazia)
        TFuncaoGeral::Mensagem(QStringLiteral("Conversão de Encerramentos anteriores\nEsta operação pode demorar alguns minutos"));
    m_tabelaVazia = false;
    abreGrade();
    const QString compet = CompetenciaAnoMes();
    const int competencia = compet.toInt();
    // A line without a unit counts for unit 1. The distinct works on the replaced value, so unit 1
    // comes back once even when both cases occur.
    const QVector<QVariantList> pares = dmConexao->SQLConexao.select(
        QStringLiteral("select distinct coalesce(b.unid, 1) from f_gera_proced_bpa(null, null, cast(? as integer)) b"), {compet});
    // The grid may show all competences, so the units already present are read from the table for
    // this one alone.
    QSet<qint64> presentes;
    for (const QVariantList& r : dmConexao->SQLConexao.select(
             QStringLiteral("select unid_cod from compet_ups where compet = ?"), {competencia}))
        presentes.insert(r.value(0).toLongLong());
    int pendentes = 0;
    for (const QVariantList& p : pares) {
        const qint64 unid = p.value(0).toLongLong();
        if (presentes.contains(unid)) continue;
        presentes.insert(unid);
        cdsEncerramento->Append();
        cdsEncerramento->SetValue(QStringLiteral("UNID_COD"), unid);
        cdsEncerramento->SetValue(QStringLiteral("COMPET"), competencia);
        cdsEncerramento->SetValue(QStringLiteral("NFAN"), TFuncaoGeral::BuscaCampo(QStringLiteral("UPS"), QStringLiteral("NFAN"),
                                                                                   QStringLiteral("COD"), QString::number(unid), false));
        for (const char* f : {"ENCERRADA", "EXPORT_BASICA", "EXPORT_MEDIA", "EXPORT_INDIV", "MARCADA"})
            cdsEncerramento->SetValue(QString::fromLatin1(f), QStringLiteral("N"));
        cdsEncerramento->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant());
        cdsEncerramento->Post();
        // A batch is written once more than LoteInsercao rows are waiting, and the rest after the
        // loop. With a limit of 10, 25 new units go in as 11, 11 and 3.
        if (++pendentes > LoteInsercao) {
            if (!aplica()) return;
            pendentes = 0;
        }
    }
    if (!aplica()) return;
    abreGrade();
    cdsEncerramento->First();
    mostraQuantidade();
    atualizaBotao();
}

void TfrmBPA_Encerramento::btnMarcarClick()
{
    if (!cdsEncerramento->Active() || cdsEncerramento->IsEmpty()) return;
    const bool marcada = cdsEncerramento->FieldByName(QStringLiteral("MARCADA"))->AsString() == QLatin1String("S");
    cdsEncerramento->Edit();
    cdsEncerramento->SetValue(QStringLiteral("MARCADA"), marcada ? QStringLiteral("N") : QStringLiteral("S"));
    cdsEncerramento->Post();
}

// Works in two ways. With false it changes nothing and returns the marked units as text, units 3
// and 7 as "3, 7, ", which the closing tests for emptiness. With true it sets the marked rows to
// closed in memory and returns an empty text; the caller still has to run aplica. The current
// record is restored at the end.
QString TfrmBPA_Encerramento::ProcessaMarcadas(bool Encerra)
{
    QString unidades;
    if (!cdsEncerramento->Active()) return unidades;
    cdsEncerramento->CheckBrowseMode();
    const int atual = cdsEncerramento->RecNo();
    for (int r = 1; r <= cdsEncerramento->RecordCount(); ++r) {
        cdsEncerramento->SetRecNo(r);
        if (cdsEncerramento->FieldByName(QStringLiteral("MARCADA"))->AsString() != QLatin1String("S")) continue;
        if (Encerra) {
            cdsEncerramento->Edit();
            cdsEncerramento->SetValue(QStringLiteral("ENCERRADA"), QStringLiteral("S"));
            cdsEncerramento->Post();
        } else {
            unidades += cdsEncerramento->FieldByName(QStringLiteral("UNID_COD"))->AsString() + QStringLiteral(", ");
        }
    }
    if (atual >= 1) cdsEncerramento->SetRecNo(atual);
    return unidades;
}

// Positions are looked up once per slice instead of by name for each line. The values must stand
// in the order in which TColunasLinha declares its members.
TfrmBPA_Encerramento::TColunasLinha TfrmBPA_Encerramento::colunasDasLinhas(const TClientDataSet& l)
{
    const auto indice = [&l](const char* f) { return l.FieldByName(QString::fromLatin1(f))->Index(); };
    return {indice("TIPO_REGISTRO"), indice("PAC"), indice("FUNC"), indice("PROCED"), indice("IDADE")};
}

void TfrmBPA_Encerramento::leCadastros(TfrmBPA_Consistencia& c, const TColunasLinha& col, bool cnsObrigatorio)
{
    // The patients, professionals and procedures of the lines, read in
    // batches of bound codes instead of once per line.
    QSet<qint64> pacs, funcs;
    QSet<QString> procs;
    TClientDataSet* l = c.cdsLinhasBPA;
    QString procAnterior;
    for (int r = 0; r < l->RecordCount(); ++r) {
        if (l->RowValue(r, col.tipo).toString() != QLatin1String("I")) continue;
        // Codes asked for by an earlier slice are known already (a code
        // missing from its register is looked up once by the check itself).
        const qint64 pac = l->RowValue(r, col.pac).toLongLong();
        if (pac != 0 && !m_pacsPedidos.contains(pac)) {
            m_pacsPedidos.insert(pac);
            pacs.insert(pac);
        }
        const qint64 func = cnsObrigatorio ? l->RowValue(r, col.func).toLongLong() : 0;
        if (func != 0 && !m_funcsPedidos.contains(func)) {
            m_funcsPedidos.insert(func);
            funcs.insert(func);
        }
        // Neighbouring lines mostly share their procedure.
        const QString proc = l->RowValue(r, col.proced).toString().trimmed();
        if (proc == procAnterior) continue;
        procAnterior = proc;
        // Procedures need no set of requested codes: checaLinha enters an unknown one in
        // m_procedimentos itself, so a later slice finds it there.
        if (!proc.isEmpty() && !m_procedimentos.contains(proc)) procs.insert(proc);
    }
    // One statement of a fixed number of markers per register, prepared once
    // and run for each batch (the last one filled up with its own last code):
    // a long list of markers prepared anew for every batch cost the engine
    // more than the rows it read, and the more so the longer the list.
    static constexpr qsizetype kCodigosPorLeitura = 25;
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    // inicio ends inside an open parenthesis, which the markers and the final one complete. Sixty
    // codes give 25 markers and three runs, the last with 10 codes and 15 repeats of the final
    // one; a repeat inside an "in" list adds no row. Seven codes give seven markers and one run.
    const auto emLotes = [&tr](const QList<QVariant>& codigos, const QString& inicio,
                               const std::function<void(const QVariantList&)>& cada) {
        if (codigos.isEmpty()) return;
        const qsizetype lote = std::min(codigos.size(), kCodigosPorLeitura);
        QStringList marcas;
        for (qsizetype k = 0; k < lote; ++k) marcas << QStringLiteral("?");
        DbStatement st(*tr, inicio + marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
        QVariantList parte;
        for (qsizetype i = 0; i < codigos.size(); i += lote) {
            parte = codigos.mid(i, lote);
            while (parte.size() < lote) parte << parte.constLast();
            st.bindAll(parte);
            st.open();
            while (st.fetch()) cada(st.row());
            st.closeCursor();
        }
    };
    QList<QVariant> v;
    for (qint64 p : pacs) v << p;
    // The callback reads by position: 0 is the code, 1 the name, 2 the birth date, 4 the card
    // number and 5 the sex. The single lookup in checaLinha has no code in front, so its positions
    // are one lower; a change to one of the two queries belongs in the other as well.
    emLotes(v, QStringLiteral("select codi_pacientes, nome_pacientes, nasc_pacientes, raca, nsus, sexo_pacientes "
                              "from pacientes where codi_pacientes in ("),
            [this](const QVariantList& r) {
                TPacienteLido n;
                n.nome = r.value(1).toString();
                const QDate d = r.value(2).toDate();
                // This is the form AdicionaInconsistencia tries first. An invalid date gives an
                // empty text, which ends as a null birth date in the finding.
                n.nasc = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
                n.nsus = r.value(4).toString().trimmed();
                n.sexo = r.value(5).toString().trimmed().toUpper();
                const QString pac = r.value(0).toString();
                n.cnsValido = TFuncaoLocal::ValidaCNS(n.nsus, pac, true, false);
                m_pacientes.insert(pac, n);
            });
    if (cnsObrigatorio) {
        v.clear();
        for (qint64 f : funcs) v << f;
        emLotes(v, QStringLiteral("select cod, cns from funcionarios where cod in ("),
                [this](const QVariantList& r) { m_cns.insert(r.value(0).toString(), r.value(1).toString().trimmed()); });
    }
    v.clear();
    for (const QString& p : procs) v << p;
    emLotes(v, QStringLiteral("select codigo, idade_min, idade_max, valida_idade, exige_cbo, exige_cid, sexo "
                              "from procednovo where codigo in ("),
            [this](const QVariantList& r) {
                TProcedimentoLido n;
                n.existe = true;
                // The limits stay variants, so a null limit can be told from an age of 0.
                n.min = r.value(1);
                n.max = r.value(2);
                n.validaIdade = r.value(3).toString().trimmed().toUpper();
                n.sexo = r.value(6).toString().trimmed().toUpper();
                m_procedimentos.insert(r.value(0).toString().trimmed(), n);
            });
    tr->commit();
}

// Checks row r, counted from 0, and adds one finding per failed test. A code missing from the
// caches is read singly and stored even when it has no row, so it is queried once per run. The
// patient must be read before the procedure, whose sex test uses it; a line without a patient
// leaves p empty and skips that test.
void TfrmBPA_Encerramento::checaLinha(TfrmBPA_Consistencia& c, int r, const TColunasLinha& col, bool validaIdade,
                                      bool validaSexo, bool cnsObrigatorio)
{
    auto& pacientes = m_pacientes;
    auto& cns = m_cns;
    auto& procedimentos = m_procedimentos;
    // The fields are all texts (a null one reads empty).
    const TClientDataSet* l = c.cdsLinhasBPA;
    const auto linha = [l, r](int campo) { return l->RowValue(r, campo).toString().trimmed(); };
    DbConnection& db = dmConexao->SQLConexao;
    QStringList achados;
    TPacienteLido p;
    const QString pac = linha(col.pac);
    if (!pac.isEmpty() && pac != QLatin1String("0")) {
        auto it = pacientes.find(pac);
        if (it == pacientes.end()) {
            // This r is the query result and hides the row number until the block ends.
            const auto r = db.select(QStringLiteral("select nome_pacientes, nasc_pacientes, raca, nsus, sexo_pacientes "
                                                    "from pacientes where codi_pacientes = ?"),
                                     {pac.toLongLong()});
            TPacienteLido n;
            if (!r.isEmpty()) {
                n.nome = r[0].value(0).toString();
                const QDate d = r[0].value(1).toDate();
                n.nasc = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
                n.nsus = r[0].value(3).toString().trimmed();
                n.sexo = r[0].value(4).toString().trimmed().toUpper();
            }
            n.cnsValido = TFuncaoLocal::ValidaCNS(n.nsus, pac, true, false);
            it = pacientes.insert(pac, n);
        }
        p = *it;
        if (!p.cnsValido) achados << QStringLiteral("Cartão do SUS do paciente não preenchido");
        if (p.sexo.isEmpty()) achados << QStringLiteral("Sexo do paciente não informado");
    }
    if (cnsObrigatorio) {
        const QString func = linha(col.func);
        auto it = cns.find(func);
        if (it == cns.end()) {
            QString v;
            // An empty code is not queried: it is cached with an empty CNS, which the length test
            // then reports.
            if (!func.isEmpty())
                v = db.selectValue(QStringLiteral("select cns from funcionarios where cod = ?"), {func.toLongLong()}).toString().trimmed();
            it = cns.insert(func, v);
        }
        // The length alone is tested here: 14 characters give a finding, 15 or more do not.
        if (it->size() < 15) achados << QStringLiteral("CNS do servidor não preenchido");
    }
    const QString proced = linha(col.proced);
    if (!proced.isEmpty()) {
        auto it = procedimentos.find(proced);
        if (it == procedimentos.end()) {
            const auto r = db.select(QStringLiteral("select idade_min, idade_max, valida_idade, exige_cbo, exige_cid, sexo "
                                                    "from procednovo where codigo = ?"),
                                     {proced});
            TProcedimentoLido n;
            if (!r.isEmpty()) {
                n.existe = true;
                n.min = r[0].value(0);
                n.max = r[0].value(1);
                n.validaIdade = r[0].value(2).toString().trimmed().toUpper();
                n.sexo = r[0].value(5).toString().trimmed().toUpper();
            }
            it = procedimentos.insert(proced, n);
        }
        const TProcedimentoLido& pr = *it;
        // Just F and M restrict a procedure. A patient without a recorded sex is left out, as that
        // is already a finding of its own.
        if ((pr.sexo == QLatin1String("F") || pr.sexo == QLatin1String("M")) && validaSexo && !p.sexo.isEmpty() && p.sexo != pr.sexo)
            achados << QStringLiteral("Sexo do paciente inválido para este procedimento");
        bool temIdade = false;
        const int idade = linha(col.idade).toInt(&temIdade);
        // Both limits belong to the accepted range: with 10 and 19, ages 10 and 19 pass while 9
        // and 20 are reported. A null limit leaves its side open. An empty age makes temIdade
        // false and is not tested.
        if (validaIdade && pr.validaIdade == QLatin1String("S") && temIdade
            && ((!pr.min.isNull() && idade < pr.min.toInt()) || (!pr.max.isNull() && idade > pr.max.toInt())))
            achados << QStringLiteral("Procedimento aceito entre ") + pr.min.toString() + QStringLiteral(" e ") + pr.max.toString()
                           + QStringLiteral(" anos de idade");
    }
    if (achados.isEmpty()) return;
    // A finding is taken from the current line.
    c.cdsLinhasBPA->SetRecNo(r + 1);
    for (const QString& a : achados) c.AdicionaInconsistencia(a, p.nome, p.nasc);
}

// Checks the competences of the marked rows and closes those rows, or opens the other window when
// the current row is closed already. At least one row must be marked even for that, since the test
// for marks comes first. A return before ProcessaMarcadas(true) leaves the closed flags as they
// were.
void TfrmBPA_Encerramento::btnEncerrarClick()
{
    // The check lets events through while it runs, so m_executando keeps a second run from
    // starting inside the first. The guard object clears it at every exit, an exception included.
    if (m_executando || !cdsEncerramento->Active() || cdsEncerramento->IsEmpty()) return;
    m_executando = true;
    struct TFimExecucao {
        bool& executando;
        ~TFimExecucao() { executando = false; }
    } fimExecucao{m_executando};
    cdsEncerramento->CheckBrowseMode();
    if (ProcessaMarcadas(false).isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum Competência ou UPS selecionada"));
        return;
    }
    // The current row decides here, as it does for the button's caption. The window deletes itself
    // on closing, so grava must not be used after MostraModal.
    if (cdsEncerramento->FieldByName(QStringLiteral("ENCERRADA"))->AsString().trimmed() == QLatin1String("S")) {
        auto* grava = new TfrmBPA_GravaEncerr(this);
        grava->Encerramento = this;
        grava->setAttribute(Qt::WA_DeleteOnClose);
        TFuncaoConfig::MostraModal(grava);
        return;
    }

    // Every competence among the marked rows is checked; nothing is closed
    // unless all of them are clean.
    std::set<int> competencias;
    // The set holds each competence once and in rising order: marks on 201902, 201901 and 201902
    // give two checks, 201901 first. The current record is put back because the walk moves it.
    const int atual = cdsEncerramento->RecNo();
    for (int r = 1; r <= cdsEncerramento->RecordCount(); ++r) {
        cdsEncerramento->SetRecNo(r);
        if (cdsEncerramento->FieldByName(QStringLiteral("MARCADA"))->AsString() == QLatin1String("S"))
            competencias.insert(cdsEncerramento->FieldByName(QStringLiteral("COMPET"))->AsInteger());
    }
    cdsEncerramento->SetRecNo(atual);

    // The findings window belongs to this window: closing it only hides it,
    // so the next run finds it whole (freed on close it left a dangling
    // window behind, and the next "Encerrar" crashed).
    m_consistencia.reset();
    m_consistencia = std::make_unique<TfrmBPA_Consistencia>();
    m_consistencia->FormStyle = TfrmCustomBase::fsNormal;
    m_consistencia->setAttribute(Qt::WA_DeleteOnClose, false);
    // The registers are read afresh in each run, so corrections made since the last list of
    // findings count.
    m_pacientes.clear();
    m_cns.clear();
    m_procedimentos.clear();
    m_pacsPedidos.clear();
    m_funcsPedidos.clear();
    TfrmBPA_Consistencia& c = *m_consistencia;
    c.setWindowTitle(QStringLiteral("Inconsistências do BPA de ") + edtCompet->text());
    c.Competencia = cdsEncerramento->FieldByName(QStringLiteral("COMPET"))->AsString();
    c.LimpaInconsistencias();

    const auto flag = [](const char* nome) {
        return TFuncaoConfig::LeConfigAux(QString::fromLatin1(nome), QStringLiteral("F")).trimmed().toUpper() == QLatin1String("S");
    };
    const bool validaIdade = flag("BPA_Valida_Idade");
    const bool validaSexo = flag("BPA_Valida_Sexo");
    const bool cnsObrigatorio = flag("CNS_Obrigatorio");

    // Only the individual lines are checked: they are read from their
    // cursor in slices and each slice is checked before the next is read,
    // so the month is never held whole. The consolidated lines could give no
    // finding and are not read.
    constexpr int kLote = 5000;
    // The notice goes away however the run ends.
    struct TFimAviso {
        QLineEdit* aviso;
        ~TFimAviso()
        {
            aviso->clear();
            aviso->setVisible(false);
        }
    } fimAviso{edtAviso};
    edtAviso->setVisible(true);
    // A range of 0 to 0 makes Qt show a busy bar, as the number of lines is not known until the
    // cursors end.
    pbEncerramento->setRange(0, 0);
    pbEncerramento->setValue(0);
    int lidas = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (int competencia : competencias) {
        c.Competencia = QString::number(competencia);
        edtAviso->setText(QStringLiteral("Consultando ..."));
        // Lets the notice be painted before the query blocks. User input is held back, so no click
        // can change the grid in the middle of the run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        bool primeiroLote = true;
        // The lambda runs inside this call, once per slice, so its references to local variables
        // stay valid. Findings of all competences gather in the same window.
        lidas += c.PercorreIndividual(kLote, [&] {
            if (primeiroLote) {
                edtAviso->setText(QStringLiteral("Aguarde ..."));
                primeiroLote = false;
            }
            const TColunasLinha col = colunasDasLinhas(*c.cdsLinhasBPA);
            // Must come before the lines are tested; otherwise checaLinha would query the codes
            // one by one.
            leCadastros(c, col, cnsObrigatorio);
            const int n = c.cdsLinhasBPA->RecordCount();
            for (int r = 1; r <= n; ++r) {
                checaLinha(c, r - 1, col, validaIdade, validaSexo, cnsObrigatorio);
                // The window is kept alive a few times a second.
                if (r % 200 == 0 && relogio.elapsed() >= 100) {
                    // The clock is looked at every 200 lines, 25 times in a full slice of 5000,
                    // and events run when 100 ms have passed since the last time.
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    relogio.restart();
                }
            }
        });
    }
    // Hidden here already, because fimAviso acts when the method returns, which is after the
    // message windows below.
    edtAviso->setVisible(false);
    LinhasVerificadas = lidas;
    // The maximum is at least 1, because with no lines a range of 0 to 0 would start the busy bar
    // again.
    pbEncerramento->setRange(0, qMax(lidas, 1));
    pbEncerramento->setValue(lidas);
    c.edtQuantidade->setText(QString::number(c.Quantidade));

    // One finding in any competence stops the closing of all marked rows. The window stays in
    // m_consistencia after the user closes it, until the next run replaces it.
    if (c.Quantidade > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Corrigir as inconsistência e rodar o encerramento novamente"));
        c.cdsInconsistencias->First();
        TFuncaoConfig::MostraModal(&c);
        return;
    }
    // The flags change in memory and are written by aplica. If that fails, the final message is
    // not shown and the rows stay pending. The reopening clears the marks, since the query gives
    // each row an N.
    ProcessaMarcadas(true);
    if (!aplica()) return;
    abreGrade();
    mostraQuantidade();
    atualizaBotao();
    TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma inconsistência encontrada. A Competência está encerrada"));
}

// The registry is asked for the class name, with its leading T, while AbreForm takes the name
// without it.
void TfrmBPA_Encerramento::btnProcedimentosClick()
{
    // The register and the report are other windows: opened by name, and
    // nothing happens where they are not part of this program.
    if (TClassRegistry::Existe(QStringLiteral("TfrmProcedimentos")))
        TFuncaoConfig::AbreForm(QStringLiteral("frmProcedimentos"), 0, 0, 0);
}

// Makes the same test as for the procedures, on the report's selection window. The competence in
// edtCompet is not passed on to it.
void TfrmBPA_Encerramento::btnRelatorioClick()
{
    if (TClassRegistry::Existe(QStringLiteral("TfrmSel_BPAProcedimentos")))
        TFuncaoConfig::AbreForm(QStringLiteral("frmSel_BPAProcedimentos"), 0, 0, 0);
}
