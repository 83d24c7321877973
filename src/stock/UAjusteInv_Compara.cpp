/*
 * Rebuilds what each lot of a warehouse should hold from its recorded movements and sets that
 * beside the stored balance. btnApurarClick runs the two queries from SQLMovimento, nets them per
 * lot into m_linhas, attaches the balances and sorts by name. m_linhas keeps the whole result,
 * while cdsEstoque holds only the rows that pass the ticked filters; mostraLista rebuilds the
 * second from the first, so a filter change needs no new query. Printing, the lot statement and
 * the save button's checks work from cdsEstoque. Changing the warehouse or the stock kind turns
 * saving off until the computation is run again.
 */
#include "UAjusteInv_Compara.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "UAjusteInv_Grava.h"
#include "UAjusteRelatorios.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UTelaEstoque.h"
#include "UqrRazaoMedicam.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_CLASSE(TfrmAjusteInv_Compara);

namespace {

// Besides the texts on screen and in the printout, btnExtratoClick passes dates in this format to
// the functions that build its SQL, so a change here also changes those arguments.
const QString Formato = QStringLiteral("dd/MM/yyyy");

// Identity of a lot as one string, for example 12|A7|2025-03-31. The lot goes in exactly as given,
// so callers that compare keys must first bring it to the same form; btnApurarClick uppercases and
// trims it for this reason. A null date leaves the last part empty.
QString chave(int cod, const QString& lote, const QDate& valid)
{
    return QString::number(cod) + QLatin1Char('|') + lote + QLatin1Char('|') + valid.toString(Qt::ISODate);
}

// Movement totals above 10000 that agree are teal; a disagreement is blue
// and bold; a negative movement red and bold (bold off while only the
// errors are shown).
class TModeloApuracao : public TDataSetModel {
public:
    TModeloApuracao(TClientDataSet* ds, QCheckBox* comErro, QObject* parent)
        : TDataSetModel(ds, parent), m_ds(ds), m_comErro(comErro)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only colour and font depend on the comparison. The column is not looked at, so a whole
        // row gets the same look.
        if (role != Qt::ForegroundRole && role != Qt::FontRole) return TDataSetModel::data(index, role);
        const QVariant q = m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("QTD"))->Index());
        const QVariant e = m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("ESTOQUE"))->Index());
        const int qtd = q.toInt();
        // A net movement of zero keeps the default look, whatever the balance is.
        if (qtd == 0) return TDataSetModel::data(index, role);
        // A lot without a balance row counts as a disagreement, not as a balance of zero that
        // might happen to match.
        const bool difere = e.isNull() || e.toInt() != qtd;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(!m_comErro->isChecked() && (qtd < 0 || difere));
            return f;
        }
        // The order of the tests decides the colour: -5 against a balance of -5 is red although
        // they agree, 70 against 60 is blue, and 15000 against 15000 reaches the teal test.
        if (qtd < 0) return QColor(Qt::red);
        if (difere) return QColor(Qt::blue);
        if (qtd > 10000) return QColor(Qt::darkCyan);
        return TDataSetModel::data(index, role);
    }

private:
    TClientDataSet* m_ds;
    // Read on each font request and not copied, so the bold follows the box as soon as the grid
    // repaints; FiltroClick asks for that repaint.
    QCheckBox* m_comErro;
};

} // namespace

TfrmAjusteInv_Compara::TfrmAjusteInv_Compara(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAjusteInv_Compara"));
    setWindowTitle(QStringLiteral("Ajuste de Saldo de Estoque"));
    cdsEstoque = new TClientDataSet(this, QStringLiteral("cdsEstoque"));
    cdsEstoque->Tag = 3;
    // The order of these fields matters: btnApurarClick and edtLetraChange read rows by position,
    // with COD at 0, NOME at 1, VALID at 2 and LOTE at 3. New fields belong at the end.
    const auto campo = [&](const char* nome, DbType t, int tamanho, const QString& rotulo) {
        cdsEstoque->AddField(QLatin1String(nome), t, tamanho)->DisplayLabel = rotulo;
    };
    campo("COD", DbType::Integer, 0, QStringLiteral("Item"));
    campo("NOME", DbType::Varchar, 50, QStringLiteral("Descrição"));
    campo("VALID", DbType::Date, 0, QStringLiteral("Validade"));
    campo("LOTE", DbType::Varchar, 20, QStringLiteral("Lote"));
    campo("QTD", DbType::Integer, 0, QStringLiteral("Movimento"));
    campo("ESTOQUE", DbType::Integer, 0, QStringLiteral("Saldo"));
    campo("UNMED", DbType::Varchar, 30, QStringLiteral("Unidade Medida"));
    montaTela();
}

void TfrmAjusteInv_Compara::montaTela()
{
    dblcAlmox = componente<QComboBox>(this, "dblcAlmox");
    rgEstoque = TAjusteComum::GrupoEstoque(this, grpEstoque);
    pnlAguarde = componente<QLabel>(this, "pnlAguarde");
    pnlAguarde->setText(QStringLiteral("Aguarde, pesquisando saldos ..."));
    pnlAguarde->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold; padding: 6px"));
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->hide();
    grdEstoque = componente<QTableView>(this, "grdEstoque");
    grdEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEstoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setReadOnly(true);
    edtLetra = componente<QLineEdit>(this, "edtLetra");
    // Three letters is also the point at which edtLetraChange hands the focus to the grid, so the
    // two limits go together.
    edtLetra->setMaxLength(3);
    chkComErro = botao<QCheckBox>(this, "chkComErro", QStringLiteral("Com Erro"));
    chkComSaldo = botao<QCheckBox>(this, "chkComSaldo", QStringLiteral("Com Saldo"));
    chkValidos = botao<QCheckBox>(this, "chkValidos", QStringLiteral("Validos"));
    btnApurar = botao<QPushButton>(this, "btnApurar", QStringLiteral("Apurar"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar"));
    // Stays off until btnApurarClick has produced at least one visible row.
    btnGravar->setEnabled(false);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnExtrato = botao<QPushButton>(this, "btnExtrato", QStringLiteral("Extrato"));
    btnAjusteSld = botao<QPushButton>(this, "btnAjusteSld", QStringLiteral("Aj.Saldo"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Almoxarifado:"), dblcAlmox, this));
    topo->addWidget(dblcAlmox, 1);
    topo->addWidget(rgEstoque);
    topo->addWidget(btnApurar);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(edtQuant);
    filtros->addWidget(rotulo(QStringLiteral("Pesquisa:"), edtLetra, this));
    filtros->addWidget(edtLetra);
    for (QCheckBox* c : {chkComErro, chkComSaldo, chkValidos}) filtros->addWidget(c);
    filtros->addStretch();
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(pnlAguarde);
    principal->addWidget(grdEstoque, 1);
    principal->addLayout(filtros);
    principal->addLayout(linhaDeBotoes({btnGravar, btnImprimir, btnExtrato, btnAjusteSld, btnFechar}));

    connect(dblcAlmox, &QComboBox::currentIndexChanged, this, &TfrmAjusteInv_Compara::SelecaoMudou);
    connect(grpEstoque, &QButtonGroup::idClicked, this, &TfrmAjusteInv_Compara::SelecaoMudou);
    // The clicked and textEdited signals come from the user and not from setChecked or setText, so
    // code can set these controls without rebuilding the list or moving the current row.
    for (QCheckBox* c : {chkComErro, chkComSaldo, chkValidos}) connect(c, &QCheckBox::clicked, this, &TfrmAjusteInv_Compara::FiltroClick);
    connect(edtLetra, &QLineEdit::textEdited, this, &TfrmAjusteInv_Compara::edtLetraChange);
    // The statement is built from the dataset's current record; the index that was double-clicked
    // is not passed on.
    connect(grdEstoque, &QTableView::doubleClicked, this, &TfrmAjusteInv_Compara::btnExtratoClick);
    connect(btnApurar, &QPushButton::clicked, this, &TfrmAjusteInv_Compara::btnApurarClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAjusteInv_Compara::btnGravarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmAjusteInv_Compara::btnImprimirClick);
    connect(btnExtrato, &QPushButton::clicked, this, &TfrmAjusteInv_Compara::btnExtratoClick);
    connect(btnAjusteSld, &QPushButton::clicked, this, &TfrmAjusteInv_Compara::btnAjusteSldClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmAjusteInv_Compara::btnFecharClick);
}

void TfrmAjusteInv_Compara::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 555);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    carregaAlmoxarifados();
    cdsEstoque->Close();
    // The dataset is opened empty before the model is attached, so the grid has its columns before
    // the first computation.
    cdsEstoque->CreateDataSet();
    // The form can be shown more than once; the model is created on the first show and stays bound
    // to the same dataset, which is only closed and recreated.
    if (!m_modelo) {
        m_modelo = new TModeloApuracao(cdsEstoque, chkComErro, this);
        m_modelo->SetColumns({QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("UNMED"), QStringLiteral("LOTE"),
                              QStringLiteral("VALID"), QStringLiteral("QTD"), QStringLiteral("ESTOQUE")});
        grdEstoque->setModel(m_modelo);
    }
}

void TfrmAjusteInv_Compara::carregaAlmoxarifados() { TAjusteComum::CarregaAlmoxarifados(dblcAlmox); }

TTipoEstoque TfrmAjusteInv_Compara::Tipo() const
{
    // Only button 1 means materials. Any other id, including the -1 that QButtonGroup gives when
    // nothing is checked, falls to medicines.
    return grpEstoque->checkedId() == 1 ? TTipoEstoque::Material() : TTipoEstoque::Medicamento();
}

// Zero stands for no warehouse chosen, and the callers test for it before they query.
int TfrmAjusteInv_Compara::Almoxarifado() const { return dblcAlmox->currentIndex() < 0 ? 0 : dblcAlmox->currentData().toInt(); }

// The rows still in the grid belong to the previous selection. Saving is therefore blocked and
// computing allowed, which makes a new computation the way back to an enabled save button.
void TfrmAjusteInv_Compara::SelecaoMudou()
{
    btnApurar->setEnabled(true);
    btnGravar->setEnabled(false);
}

// ---------------------------------------------------------------- computation

QString TfrmAjusteInv_Compara::SQLMovimento(const TTipoEstoque& t, int almox, bool entrada, QVariantList& params)
{
    const bool med = t.EhMedicamento();
    const QString n = t.Substantivo;
    // Every movement of the kind in the warehouse, summed per lot: what came
    // in, then what went out.
    QString positivos =
        QStringLiteral("select e2.CODPECA as codpeca, e2.VALID as valid, e2.LOTE as lote, e2.QUANT as qtd from ENTRADAS e join "
                       "ENTRADAS2 e2 on e2.CODENTR = e.CODI_ENTRADA where e.TIPOMAT = ? and e.CODI_ALMOXARIFADO = ? "
                       "union all select i2.CODPECA, i2.VALID, i2.LOTE, i2.QUANT from IMPL i join IMPL2 i2 on i2.CODIMPL = i.COD "
                       "where i.TIPOP = ? and i.ALMO = ? union all ");
    // Values bind by position, so each list must grow in step with its SQL text. The order of kind
    // and warehouse differs between the parts: here the kind comes first, in the transfers the
    // warehouse does.
    QVariantList pp{n, almox, n, almox};
    // A return carries no warehouse of its own here; it is credited to the warehouse of the
    // distribution it belongs to. Medicines and materials keep these in different tables, but both
    // forms take a single parameter.
    positivos += med ? QStringLiteral("select v2.CODMED, v2.VALID, v2.LOTE, v2.QTD from DEVDISTR v join DEVDISTR2 v2 on v2.CODDISTR = "
                                      "v.COD join DISTRIB d on d.COD = v.COD where d.ALMO = ? ")
                     : QStringLiteral("select v2.CODMAT, v2.VALID, v2.LOTE, v2.QTD from DEVDISTRMAT2 v2 join DISTRIBMAT d on d.COD = "
                                      "v2.CODDISTR where d.ALMO = ? ");
    pp << almox;
    // A transfer counts as incoming for its destination (DESTIN) and, in the other half, as
    // outgoing for its sender (REMET), so one record serves both warehouses. Stock adjustments are
    // split in the same way by TIPOOP, 1 for in and 0 for out.
    positivos += QStringLiteral("union all select t2.ITEM, t2.VALID, t2.LOTE, t2.QUANT from TRANSFER t join TRANSFER2 t2 on "
                                "t2.CODTRANSFER = t.COD where t.DESTIN = ? and t.TIPOITENS = ? "
                                "union all select cast(m2.CODPECA as integer), m2.VALID, m2.LOTE, m2.QUANT from MVESTOQUE m join "
                                "MVESTOQUE2 m2 on m2.CODMV = m.COD where m.TIPOEST = ? and m.TIPOOP = 1 and m.ALMO = ?");
    pp << almox << n << t.TipoEst << almox;
    QString negativos = QStringLiteral("select s2.CODPECA as codpeca, s2.VALID as valid, s2.LOTE as lote, s2.QUANT as qtd from SAIDAS s "
                                       "join SAIDAS2 s2 on s2.CODSAI = s.COD where s.ALMO = ? and s.TIPOMAT = ? union all ");
    QVariantList pn{almox, n};
    negativos += med ? QStringLiteral("select d2.CODMED, d2.VALID, d2.LOTE, d2.QTD from DISTRIB d join DISTRIB2 d2 on d2.CODDISTR = d.COD "
                                      "where d.ALMO = ? ")
                     : QStringLiteral("select d2.CODMAT, d2.VALID, d2.LOTE, d2.QTD from DISTRIBMAT d join DISTRIBMAT2 d2 on "
                                      "d2.CODDISTR = d.COD where d.ALMO = ? ");
    pn << almox;
    // The lines of DEVENTR2 take their warehouse and kind from the entry that CODDEV points to,
    // and reduce the stock that entry brought in.
    negativos += QStringLiteral("union all select v2.CODPECA, v2.VALID, v2.LOTE, v2.QUANT from DEVENTR2 v2 join ENTRADAS e on "
                                "e.CODI_ENTRADA = v2.CODDEV where e.CODI_ALMOXARIFADO = ? and e.TIPOMAT = ? "
                                "union all select t2.ITEM, t2.VALID, t2.LOTE, t2.QUANT from TRANSFER t join TRANSFER2 t2 on "
                                "t2.CODTRANSFER = t.COD where t.REMET = ? and t.TIPOITENS = ? "
                                "union all select cast(m2.CODPECA as integer), m2.VALID, m2.LOTE, m2.QUANT from MVESTOQUE m join "
                                "MVESTOQUE2 m2 on m2.CODMV = m.COD where m.TIPOEST = ? and m.TIPOOP = 0 and m.ALMO = ?");
    // Nine values for nine placeholders, as in the incoming half; a part added to the text needs
    // its values inserted at the same place in the list.
    pn << almox << n << almox << n << t.TipoEst << almox;
    // The outer query takes its column names from the first select of the union, which is why only
    // that one carries the aliases. Quantities come out positive in both halves; the sign is
    // applied later by soma.
    const auto agrupa = [](const QString& uniao) {
        return QStringLiteral("select codpeca, valid, lote, sum(qtd) as qtd from (") + uniao
            + QStringLiteral(") group by codpeca, valid, lote");
    };
    if (entrada) {
        params = pp;
        return agrupa(positivos);
    }
    params = pn;
    return agrupa(negativos);
}


void TfrmAjusteInv_Compara::btnApurarClick()
{
    const int almox = Almoxarifado();
    if (almox == 0) {
        Dialogs::message(TMsgIcon::None, TdmGeral::TituloSistema(), QStringLiteral("Selecione o Almoxarifado"));
        return;
    }
    // Goes off for the length of the work and is not turned on again here; SelecaoMudou does that.
    btnApurar->setEnabled(false);
    pnlAguarde->show();
    // Lets the waiting panel paint before the queries block the event loop. User input is held
    // back so that a click cannot start another action halfway through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const TTipoEstoque t = Tipo();
    QVariantList pp, pn;
    const QString sqlMais = SQLMovimento(t, almox, true, pp);
    const QString sqlMenos = SQLMovimento(t, almox, false, pn);
    DbConnection& db = dmConexao->SQLConexao;
    QVector<QVariantList> mais, menos, saldos;
    QHash<int, QPair<QString, QString>> produtos;
    {
        // One read of everything, so both sides and the balances agree.
        auto tr = db.startReadTransaction();
        TFuncaoConfig::GravaComandoSQL(sqlMais, windowTitle());
        mais = tr->select(sqlMais, pp);
        TFuncaoConfig::GravaComandoSQL(sqlMenos, windowTitle());
        menos = tr->select(sqlMenos, pn);
        // Balances and product names are needed only when there is a movement to compare. A
        // product code not found in the map later gives an empty name and unit.
        if (!mais.isEmpty() || !menos.isEmpty()) {
            saldos = tr->select(QStringLiteral("select COD, LOTE, VALID, QT from ") + t.Tabela + QStringLiteral(" where ALMO = ?"), {almox});
            for (const QVariantList& p : tr->select(QStringLiteral("select p.COD, p.NOMEABR, u.NOME_UNIDADES from ") + t.TabelaProduto
                                                    + QStringLiteral(" p left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = p.")
                                                    + t.ColunaUnidade))
                produtos.insert(p[0].toInt(), {p[1].toString(), p[2].toString()});
        }
        tr->commit();
    }
    if (mais.isEmpty() && menos.isEmpty()) {
        pnlAguarde->hide();
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado sem movimento"));
        return;
    }
    // The current lot is remembered by key because rebuilding the list closes the dataset, and a
    // row number would point at another lot after filtering or sorting.
    const QString atual = cdsEstoque->Active() && !cdsEstoque->IsEmpty()
        ? chave(cdsEstoque->FieldByName(QStringLiteral("COD"))->AsInteger(), cdsEstoque->FieldByName(QStringLiteral("LOTE"))->AsString(),
                cdsEstoque->FieldByName(QStringLiteral("VALID"))->AsDate())
        : QString();
    m_linhas.clear();
    QHash<QString, int> indice;
    // Adds one side into m_linhas with its sign, and indice maps each key to a position there.
    // With 100 in and 30 out, the first call creates a line with 100 and the second brings it to
    // 70. A lot that appears only on the outgoing side gets its own line with -30.
    const auto soma = [&](const QVector<QVariantList>& linhas, int sinal) {
        for (const QVariantList& l : linhas) {
            const int cod = l[0].toInt();
            // The SQL groups by the lot as stored, so "ab1 " and "AB1" arrive as separate rows;
            // after this they share a key and are summed into one line.
            const QString lote = l[2].toString().toUpper().trimmed();
            const QDate valid = l[1].toDate();
            const QString k = chave(cod, lote, valid);
            auto it = indice.find(k);
            if (it != indice.end()) {
                m_linhas[*it].Qtd += sinal * l[3].toInt();
                continue;
            }
            TLinhaApuracao a;
            a.Cod = cod;
            a.Lote = lote;
            a.Valid = valid;
            a.Qtd = sinal * l[3].toInt();
            const auto p = produtos.value(cod);
            a.Nome = p.first;
            a.UnMed = p.second;
            // The size before the append is the position the new line will take, so this must come
            // before the append. Positions stay valid because nothing is removed or sorted until
            // both sides and the balances are in.
            indice.insert(k, int(m_linhas.size()));
            m_linhas.append(a);
        }
    };
    soma(mais, 1);
    soma(menos, -1);
    // Without the setting the value is "F" and nothing is deleted; only "S" turns the removal on.
    const bool excluiSemMovimento =
        TFuncaoConfig::LeConfigAux(QStringLiteral("Excluir_Sem_Moviment"), QStringLiteral("F")) == QLatin1String("S");
    int avisos = 0;
    for (const QVariantList& s : saldos) {
        const QString k = chave(s[0].toInt(), s[1].toString().toUpper().trimmed(), s[2].toDate());
        auto it = indice.find(k);
        if (it != indice.end()) {
            m_linhas[*it].Estoque = s[3].toInt();
            continue;
        }
        // A balance row without movements gets no line in the list, only a message. The counter
        // goes on but the messages stop after three, so that a long run of such lots does not bury
        // the user in dialogs.
        if (++avisos <= 3)
            TFuncaoGeral::Mensagem(t.Substantivo + QLatin1Char(' ') + s[0].toString() + QStringLiteral("  Lote ") + s[1].toString()
                                   + QStringLiteral("  Validade ") + s[2].toDate().toString(Formato) + QStringLiteral("  SEM Movimento"));
        // Only a row with zero quantity is removed, so no stock is lost. The delete uses the lot
        // as it was read and not its uppercased form, since it has to match the stored value.
        if (excluiSemMovimento && s[3].toInt() == 0) {
            try {
                TFuncaoConfig::ExecutaComando(QStringLiteral("delete from ") + t.Tabela
                                                  + QStringLiteral(" where ALMO = ? and COD = ? and LOTE = ? and VALID = ?"),
                                              true, {almox, s[0], s[1], s[2]});
            } catch (const EAbort&) {
                // An abort ends the computation before the grid is rebuilt, so the waiting panel
                // has to be hidden here as well.
                pnlAguarde->hide();
                return;
            }
        }
    }
    // This invalidates the positions held in indice, so it must follow the last use of that map.
    // The search in edtLetraChange relies on the name order, and lots with equal names keep the
    // order in which they were found.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const TLinhaApuracao& a, const TLinhaApuracao& b) { return a.Nome < b.Nome; });
    mostraLista();
    if (!atual.isEmpty()) {
        for (int r = 0; r < cdsEstoque->RecordCount(); ++r) {
            if (chave(cdsEstoque->RowValue(r, 0).toInt(), cdsEstoque->RowValue(r, 3).toString(), cdsEstoque->RowValue(r, 2).toDate())
                == atual) {
                // Record numbers start at 1 and row indexes at 0. If the filters now hide the
                // remembered lot, the first row stays current.
                cdsEstoque->SetRecNo(r + 1);
                break;
            }
        }
    }
    pnlAguarde->hide();
    btnGravar->setEnabled(cdsEstoque->RecordCount() > 0);
    edtLetra->setFocus(Qt::OtherFocusReason);
}

// The list under the checked filters, ordered by name.
void TfrmAjusteInv_Compara::mostraLista()
{
    const QDate hoje = TAjusteComum::DataSessao();
    cdsEstoque->Close();
    cdsEstoque->CreateDataSet();
    for (const TLinhaApuracao& l : m_linhas) {
        // The zero is only for comparing; the missing balance itself is kept and written further
        // down as null, which leaves the cell blank and lets the model mark the row.
        const int estoque = l.Estoque.value_or(0);
        // A row counts as an error when the figures differ, when there is no balance row or when
        // the movement is negative. So 70 against 70 is left out, while 0 without a balance row
        // and -5 against -5 are kept. The three filters combine: a row must pass each one that is
        // ticked.
        if (chkComErro->isChecked() && !(l.Qtd != estoque || !l.Estoque || l.Qtd < 0)) continue;
        if (chkComSaldo->isChecked() && !(estoque != 0 || l.Qtd != 0)) continue;
        // A lot that expires on the session date still counts as valid.
        if (chkValidos->isChecked() && l.Valid < hoje) continue;
        cdsEstoque->Append();
        cdsEstoque->SetValue(QStringLiteral("COD"), l.Cod);
        cdsEstoque->SetValue(QStringLiteral("NOME"), l.Nome);
        cdsEstoque->SetValue(QStringLiteral("VALID"), l.Valid);
        cdsEstoque->SetValue(QStringLiteral("LOTE"), l.Lote);
        cdsEstoque->SetValue(QStringLiteral("QTD"), l.Qtd);
        cdsEstoque->SetValue(QStringLiteral("ESTOQUE"), l.Estoque ? QVariant(*l.Estoque) : QVariant());
        cdsEstoque->SetValue(QStringLiteral("UNMED"), l.UnMed);
        cdsEstoque->Post();
    }
    cdsEstoque->MergeChangeLog();
    cdsEstoque->First();
    edtQuant->setText(QString::number(cdsEstoque->RecordCount()) + QStringLiteral(" itens"));
}

// Reads the rows back from the dataset and not from m_linhas, so the result follows the filters
// and the order on screen. Access is by row index, which leaves the current record where it is; a
// closed dataset gives an empty list.
QVector<TLinhaApuracao> TfrmAjusteInv_Compara::LinhasVisiveis() const
{
    QVector<TLinhaApuracao> linhas;
    for (int r = 0; cdsEstoque->Active() && r < cdsEstoque->RecordCount(); ++r) {
        const auto v = [&](const char* f) { return cdsEstoque->RowValue(r, cdsEstoque->FieldByName(QLatin1String(f))->Index()); };
        TLinhaApuracao l;
        l.Cod = v("COD").toInt();
        l.Nome = v("NOME").toString();
        l.Valid = v("VALID").toDate();
        l.Lote = v("LOTE").toString();
        l.Qtd = v("QTD").toInt();
        // Leaves the balance unset for a null, so that no balance row and a balance of zero stay
        // distinct.
        if (!v("ESTOQUE").isNull()) l.Estoque = v("ESTOQUE").toInt();
        l.UnMed = v("UNMED").toString();
        linhas.append(l);
    }
    return linhas;
}

void TfrmAjusteInv_Compara::FiltroClick()
{
    // Before a first show there is neither a result nor an open dataset, and nothing to filter.
    if (m_linhas.isEmpty() && !cdsEstoque->Active()) return;
    mostraLista();
    grdEstoque->viewport()->update();
}

void TfrmAjusteInv_Compara::edtLetraChange()
{
    const QString letra = edtLetra->text().toUpper();
    if (letra.isEmpty() || !cdsEstoque->Active()) return;
    for (int r = 0; r < cdsEstoque->RecordCount(); ++r) {
        // Takes the first name equal to or after the typed text, so with "AM" typed and no name
        // starting with it, the next one in order is chosen. When no name comes that late, the
        // current row stays.
        if (cdsEstoque->RowValue(r, 1).toString().toUpper() >= letra) {
            cdsEstoque->SetRecNo(r + 1);
            grdEstoque->selectRow(r);
            break;
        }
    }
    if (letra.size() > 2) grdEstoque->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- buttons

void TfrmAjusteInv_Compara::btnGravarClick()
{
    if (!cdsEstoque->Active() || cdsEstoque->IsEmpty()) return;
    // Turned off before the dialog opens, so that one computation is not sent to the save twice;
    // btnApurarClick turns it on again.
    btnGravar->setEnabled(false);
    auto* grava = new TfrmAjusteInv_Grava(this, this);
    grava->FormStyle = TfrmCustomBase::fsNormal;
    grava->setWindowFlag(Qt::Window);
    // With a callback set, the dialog is shown without a modal loop and handed over by reference.
    // It is deleted as soon as the callback returns, so the callback must neither keep nor delete
    // it.
    if (AoGravar) {
        grava->show();
        AoGravar(*grava);
        delete grava;
        return;
    }
    TFuncaoConfig::MostraModal(grava, true);
}

void TfrmAjusteInv_Compara::btnImprimirClick()
{
    if (!cdsEstoque->Active()) return;
    TListaRelatorio r;
    r.Titulo = (Tipo().EhMedicamento() ? QStringLiteral("Apuração do Estoque de Medicamentos - ")
                                       : QStringLiteral("Apuração do Estoque de Materiais - "))
        + dblcAlmox->currentText();
    r.Colunas = {{QStringLiteral("Código"), 16, true},     {QStringLiteral("Nome"), 80},           {QStringLiteral("Validade"), 22},
                 {QStringLiteral("Lote"), 25},             {QStringLiteral("Apurado"), 20, true}, {QStringLiteral("Existente"), 20, true}};
    // Prints the filtered rows, so the paper matches the grid. An open but empty list still gives
    // a report with its headings, and a missing balance prints as a blank cell.
    for (const TLinhaApuracao& l : LinhasVisiveis())
        r.Linhas.append({l.Cod, l.Nome, l.Valid.toString(Formato), l.Lote, l.Qtd, l.Estoque ? QVariant(*l.Estoque) : QVariant()});
    r.Zebrado = true;
    TAjusteRelatorios::Visualiza(r);
}

void TfrmAjusteInv_Compara::btnExtratoClick()
{
    // The current record supplies the lot for the statement, so an empty list or a null item code
    // ends here.
    if (!cdsEstoque->Active() || cdsEstoque->IsEmpty() || cdsEstoque->FieldByName(QStringLiteral("COD"))->IsNull()) return;
    if (Almoxarifado() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione o almoxarifado"));
        return;
    }
    const TTipoEstoque t = Tipo();
    const QString item = cdsEstoque->FieldByName(QStringLiteral("COD"))->AsString();
    const QString lote = cdsEstoque->FieldByName(QStringLiteral("LOTE"))->AsString();
    const QString validade = cdsEstoque->FieldByName(QStringLiteral("VALID"))->AsDate().toString(Formato);
    const QString almox = QString::number(Almoxarifado());
    const QString data = TAjusteComum::DataSessao().toString(Formato);
    try {
        // Both functions take their values as text and limit the movements to the session date and
        // before. The order by is appended to the finished SQL and refers to its first two columns
        // by position.
        const QString sql = (t.EhMedicamento() ? TFuncaoLocal::SQLMovimentoMedicamento(item, almox, validade, lote, data, QStringLiteral("<="))
                                               : TFuncaoLocal::SQLMovimentoMaterial(item, almox, validade, lote, data, QStringLiteral("<=")))
            + QStringLiteral(" Order by 1,2");
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        TqrRazaoMedicam razao;
        razao.qrlTitulo->Text = QStringLiteral("Extrato Movimentação de Estoque de ")
            + (t.EhMedicamento() ? QStringLiteral("Medicamentos") : QStringLiteral("Materiais"));
        razao.qrlAlmox->Text = almox + QStringLiteral(" - ") + dblcAlmox->currentText();
        razao.qrlLiteral->Text = t.Substantivo + QStringLiteral(":");
        razao.qrlPeca->Text = item + QStringLiteral(" - ") + cdsEstoque->FieldByName(QStringLiteral("NOME"))->AsString();
        razao.qrlSaldo->Text = cdsEstoque->FieldByName(QStringLiteral("ESTOQUE"))->AsString();
        razao.qrlLote->Text = lote;
        razao.qrlValidade->Text = validade;
        razao.qrlTipo->Text = t.EhMedicamento()
            ? dmConexao->SQLConexao
                  .selectValue(QStringLiteral("select tn.NOME from MEDIC m left join TAB_NOME tn on tn.SEQ = m.COD_TIPO_MEDICAMENTO "
                                              "where m.COD = ?"),
                               {item.toInt()})
                  .toString()
            : QStringLiteral(" ");
        razao.Zebrado = false;
        const auto documento = razao.Monta(dmConexao->SQLConexao, sql);
        // An empty document pointer is treated as nothing to report, and the preview is skipped.
        if (!documento) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        TReportOutput::Preview(documento, this);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        TelaEstoque::avisaErro(windowTitle(), TelaEstoque::textoDoErro(e));
    }
}

void TfrmAjusteInv_Compara::btnAjusteSldClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmAjusteInv_Consulta"), 0, 0, 0); }

void TfrmAjusteInv_Compara::btnFecharClick() { fechaJanela(); }
