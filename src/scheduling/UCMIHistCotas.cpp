/*
 * Edits the monthly quotas a unit holds per speciality and hands them out of one overall total.
 * AbreCotas reads the unit's rows into Cotas, the fields and buttons work on that list in memory,
 * and SalvaPendencias has GravaCotas write it in one transaction. The Status of a row says what
 * saving does with it: Ins inserts, Alt updates, Exc deletes, and Ret marks a row taken into the
 * edits. The grid holds positions in Cotas, so a change of the list has to end in atualizaGrade.
 * Pending changes are settled before cdsUps moves, since its current record tells whose they are.
 */
#include "UCMIHistCotas.h"

#include "ChaveGenerator.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UCMIRepete.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIHistCotas);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Three blanks mark a row with nothing to save; TemPendencia takes any other Status as pending, so
// the text has to match exactly.
const QString kSemStatus = QStringLiteral("   ");

// A missing dmGeral or a user code that is not a number gives a typed NULL, so saving can go on
// without a user.
QVariant usuario()
{
    bool ok = false;
    const qlonglong v = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// The rows in view of the window's list.
class TModeloCotas : public QAbstractTableModel {
public:
    explicit TModeloCotas(TfrmCMIHistCotas* janela) : QAbstractTableModel(janela), m_janela(janela) {}
    // The positions are a snapshot of Visiveis. Between a removal from Cotas and this call they
    // may point at another row or past the end, because data() checks the row against m_linhas
    // only.
    void Recarrega()
    {
        beginResetModel();
        m_linhas = m_janela->Visiveis();
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return int(m_linhas.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 6; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (!i.isValid() || i.row() >= m_linhas.size()) return {};
        const auto& c = m_janela->Cotas[m_linhas[i.row()]];
        // The speciality's name in column 1 keeps the default alignment; the other columns are
        // centred.
        if (papel == Qt::TextAlignmentRole && i.column() != 1) return int(Qt::AlignCenter);
        if (papel != Qt::DisplayRole) return {};
        switch (i.column()) {
        case 0: return c.Espec;
        case 1: return c.Nome;
        case 2: return c.Mensal;
        case 3: return c.Adicional;
        case 4: return c.Saldo;
        default: return TFuncaoGeral::FormataData(c.Data);
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int papel) const override
    {
        static const char* const t[] = {"Codigo", "Especialidade", "Mensal", "Adicional", "Saldo", "Data"};
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && s < 6) return S(t[s]);
        return QAbstractTableModel::headerData(s, o, papel);
    }

private:
    TfrmCMIHistCotas* m_janela;
    QVector<int> m_linhas;
};

} // namespace

TfrmCMIHistCotas::TfrmCMIHistCotas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIHistCotas"));
    setWindowTitle(S("Cotas por Posto e Especialidade"));
    cdsUps = new TClientDataSet(this, S("cdsUps"));
    cdsUps->Tag = 1;
    // Accepts digits only, but an empty text passes too, so the handlers meet blanks themselves;
    // toInt() turns them into 0.
    const auto digitos = [](QLineEdit* e) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), e));
    };
    dbedtCodUps = CampoCMI(this, "dbedtCodUps", 70);
    spbtnUps = BotaoPesquisaCMI(this, "spbtnUps");
    edtNomeUps = CampoCMI(this, "edtNomeUps", 0, true);
    edtSaldoGeral = CampoCMI(this, "edtSaldoGeral", 70, true);
    edtSaldoGeral->setMaxLength(7);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    grdCotas = componente<QTableView>(this, "grdCotas");
    auto* modelo = new TModeloCotas(this);
    m_modelo = modelo;
    grdCotas->setModel(modelo);
    grdCotas->setToolTip(S("Duplo Click altera cota, mantendo o histórico."));
    grdCotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCotas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCotas->verticalHeader()->hide();
    grdCotas->setColumnWidth(1, 240);
    edtCodEspec = CampoCMI(this, "edtCodEspec", 70);
    spbtnEspec = BotaoPesquisaCMI(this, "spbtnEspec");
    edtNomeEspec = CampoCMI(this, "edtNomeEspec", 0, true);
    edtNomeEspec->setEnabled(false);
    edtMensal = CampoCMI(this, "edtMensal", 70);
    edtMensal->setText(S("0"));
    edtAdicional = CampoCMI(this, "edtAdicional", 70);
    edtAdicional->setText(S("0"));
    // Stays closed until TomaLinha opens it, as extra quota is typed for a row that is already in
    // the list.
    edtAdicional->setEnabled(false);
    edtData = CampoCMI(this, "edtData", 90);
    // With this mask an empty field still reads as two slashes, so the date is tested with
    // DataVazia and DataValida rather than isEmpty().
    edtData->setInputMask(S("99/99/9999;_"));
    for (QLineEdit* e : {dbedtCodUps, edtCodEspec, edtMensal, edtAdicional}) digitos(e);
    chkUltimaCota = botao<QCheckBox>(this, "chkUltimaCota", S("Mostra apenas última cota"));
    chkUltimaCota->setChecked(true);
    btnItemMais = botao<QPushButton>(this, "btnItemMais", S("Item &+"));
    btnItemMenos = botao<QPushButton>(this, "btnItemMenos", S("Item &-"));
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar(F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Posto:"), dbedtCodUps, this));
    topo->addWidget(dbedtCodUps);
    topo->addWidget(spbtnUps);
    topo->addWidget(rotulo(S("Nome:"), edtNomeUps, this));
    topo->addWidget(edtNomeUps, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrior, btnNext, btnLast}) topo->addWidget(w);
    topo->addWidget(rotulo(S("Saldo Geral:"), edtSaldoGeral, this));
    topo->addWidget(edtSaldoGeral);
    auto* item = new QGridLayout;
    item->addWidget(rotulo(S("Especialidade.:"), edtCodEspec, this), 0, 0);
    auto* e = new QHBoxLayout;
    e->addWidget(edtCodEspec);
    e->addWidget(spbtnEspec);
    e->addWidget(edtNomeEspec, 1);
    item->addLayout(e, 0, 1, 1, 5);
    item->addWidget(rotulo(S("Cota Mensal.:"), edtMensal, this), 1, 0);
    item->addWidget(edtMensal, 1, 1);
    item->addWidget(rotulo(S("Cota Adicional:"), edtAdicional, this), 1, 2);
    item->addWidget(edtAdicional, 1, 3);
    item->addWidget(rotulo(S("Apartir de.:"), edtData, this), 1, 4);
    item->addWidget(edtData, 1, 5);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grdCotas, 1);
    principal->addLayout(item);
    auto* botoes = linhaDeBotoes({btnItemMais, btnItemMenos, btnGravar, btnCancelar, btnFechar});
    botoes->insertWidget(0, chkUltimaCota);
    principal->addLayout(botoes);
    resize(720, 480);
    setTabOrder(dbedtCodUps, grdCotas);
    setTabOrder(grdCotas, edtCodEspec);
    setTabOrder(edtCodEspec, edtMensal);
    setTabOrder(edtMensal, edtAdicional);
    setTabOrder(edtAdicional, edtData);
    setTabOrder(edtData, btnItemMais);

    // Entering and leaving these fields reaches the handlers through eventFilter; a field missing
    // from this list would get no exit check and no F2 search.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodUps, edtCodEspec, edtMensal, edtAdicional, edtData})
        w->installEventFilter(this);
    connect(spbtnUps, &QToolButton::clicked, this, &TfrmCMIHistCotas::spbtnUpsClick);
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmCMIHistCotas::spbtnEspecClick);
    connect(chkUltimaCota, &QCheckBox::toggled, this, [this] { atualizaGrade(); });
    // The row is a position in the grid, which TomaLinha translates through Visiveis into one in
    // Cotas.
    connect(grdCotas, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { TomaLinha(i.row()); });
    connect(btnItemMais, &QPushButton::clicked, this, &TfrmCMIHistCotas::btnItemMaisClick);
    connect(btnItemMenos, &QPushButton::clicked, this, &TfrmCMIHistCotas::btnItemMenosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIHistCotas::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIHistCotas::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    LigaNavegacaoCMI(this, btnFirst, btnPrior, btnNext, btnLast);
}

// The unit comes from the current record of cdsUps, not from the text typed. It is empty when the
// query is closed or has no rows, and then AbreCotas loads nothing and SalvaPendencias writes
// nothing.
QString TfrmCMIHistCotas::unidade() const
{
    return cdsUps->Active() && !cdsUps->IsEmpty() ? cdsUps->FieldByName(S("cod"))->AsString() : QString();
}

void TfrmCMIHistCotas::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    limpaAlteracao();
    // 2.
    TfrmCMIPesquisa* p = CMIPesquisa();
    // Stays invalid if the query gives nothing, which ends like a NULL total: a message, and the
    // window closes.
    QVariant total;
    if (p->AbreConsulta(S("Select CMITotal, CMIDistr, CMIBloqCota from Config"))) {
        total = p->cdsConsulta->FieldByName(S("CMITotal"))->Value();
        Distribuidas = p->cdsConsulta->FieldByName(S("CMIDistr"))->AsInteger();
        Bloqueia = p->cdsConsulta->FieldByName(S("CMIBloqCota"))->AsInteger();
    }
    if (total.isNull() || !total.isValid()) {
        TFuncaoGeral::Mensagem(S("Configurar Total de Cotas a Distribuir"));
        // Closing waits for the event loop, so the window does not close in the middle of its own
        // show handling.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    Total = total.toInt();
    // 3.
    SaldoGeral = Total - Distribuidas;
    // Despite its name this keeps the free balance at the start, not the amount distributed. With
    // a Total of 1000 and 600 distributed it is 400; after a new quota of 50 SaldoGeral is 350,
    // and 400 - 350 = 50 is what a save adds to CMIDistr.
    m_distribuidoInicial = SaldoGeral;
    mostraSaldo();
    // Only a warning: the window stays usable, and btnItemMaisClick checks the balance whatever
    // Bloqueia holds.
    if (SaldoGeral <= 0 && Bloqueia == 1) TFuncaoGeral::Mensagem(S("Atingiu o Limite de Cotas"));
    // 4.
    cdsUps->Close();
    cdsUps->SetConnection(Conexao());
    cdsUps->CommandText = S("select cod, nfan from ups order by cod");
    try {
        cdsUps->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    mostraUnidade();
}

void TfrmCMIHistCotas::mostraSaldo() { edtSaldoGeral->setText(QString::number(SaldoGeral).left(7)); }

void TfrmCMIHistCotas::mostraUnidade()
{
    dbedtCodUps->setText(unidade());
    edtNomeUps->setText(cdsUps->Active() && !cdsUps->IsEmpty() ? cdsUps->FieldByName(S("nfan"))->AsString() : QString());
    TFuncaoGeral::MostraPosicaoRegistro(btnFirst, btnLast, cdsUps);
}

// Forgets the row under change. The zero in m_mensalAntigo matters to btnItemMaisClick, which then
// charges the whole monthly quota of a new row to the balance.
void TfrmCMIHistCotas::limpaAlteracao()
{
    m_codAlterado = 0;
    m_temAlterado = false;
    m_mensalAntigo = 0;
    m_adicAntigo = 0;
    m_dataAlterada = QDate();
    m_historico = false;
}

// Answers positions in Cotas, in grid order. They hold only until a row is removed or a Status
// changes, so callers ask again each time instead of keeping them.
QVector<int> TfrmCMIHistCotas::Visiveis() const
{
    QVector<int> r;
    for (int i = 0; i < Cotas.size(); ++i) {
        const auto& c = Cotas[i];
        if (c.Status == S("Ret") || c.Status == S("Exc")) continue;
        if (chkUltimaCota->isChecked() && c.Atual != 1) continue;
        r << i;
    }
    return r;
}

void TfrmCMIHistCotas::atualizaGrade() { static_cast<TModeloCotas*>(m_modelo)->Recarrega(); }

// A row still in the edits (Ret) counts as pending too, so leaving the unit asks even before the
// item is put back.
bool TfrmCMIHistCotas::TemPendencia() const
{
    for (const auto& c : Cotas)
        if (c.Status != kSemStatus) return true;
    return !Adicionais.isEmpty();
}

// Reads the unit afresh and drops whatever was pending in the lists, so callers settle that with
// SalvaPendencias first.
void TfrmCMIHistCotas::AbreCotas()
{
    Cotas.clear();
    Adicionais.clear();
    limpaAlteracao();
    const QString u = unidade();
    if (!u.isEmpty()) {
        try {
            // The left join keeps quotas whose speciality has no row in ATIVIDADESP; they show
            // with an empty name.
            const auto r = Conexao()->select(
                S("select h.cod, h.espec_cod, cast(a.nome as varchar(45)), h.qtdmensal, h.qtdadic, h.data, h.cmptatual, "
                  " (select sum(s.quant) from cmisaldocota s where s.unid_cod = h.unid_cod and s.espec_cod = h.espec_cod) "
                  " from cmihistcota h left join atividadesp a on a.cod = h.espec_cod where h.unid_cod = ? "
                  " order by a.nome, h.data"),
                {u.toLongLong()});
            for (const auto& l : r) {
                TCota c;
                c.Cod = l[0].toLongLong();
                c.Espec = l[1].toLongLong();
                c.Nome = l[2].toString();
                c.Mensal = l[3].toInt();
                c.Adicional = l[4].toInt();
                c.Data = l[5].toDate();
                // A NULL in CMPTATUAL counts as current, so the filter for the last quota does not
                // hide such a row.
                c.Atual = l[6].isNull() ? 1 : l[6].toInt();
                // Without a balance row the sum is NULL and shows as 0.
                c.Saldo = l[7].toInt();
                Cotas << c;
            }
        } catch (const DbError&) {
            TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        }
    }
    atualizaGrade();
}

void TfrmCMIHistCotas::dbedtCodUpsEnter() { m_upsAoEntrar = dbedtCodUps->text().trimmed(); }

void TfrmCMIHistCotas::dbedtCodUpsExit()
{
    const QString t = dbedtCodUps->text().trimmed();
    if (t.isEmpty() || t == unidade()) {
        dbedtCodUps->setText(unidade());
        return;
    }
    // Unsaved changes of the unit shown are offered for saving first.
    if (TemPendencia() && !SalvaPendencias(true)) {
        dbedtCodUps->setText(unidade());
        return;
    }
    if (!cdsUps->Active() || !cdsUps->Locate(S("cod"), t.toLongLong())) {
        TFuncaoGeral::Mensagem(S("Unidade não localizada"));
        mostraUnidade();
        return;
    }
    mostraUnidade();
    AbreCotas();
}

void TfrmCMIHistCotas::spbtnUpsClick()
{
    QString c;
    if (!PesquisaCodigoCMI(S("UPS"), c)) return;
    if (c == unidade()) return;
    dbedtCodUps->setText(c);
    // The chosen code takes the same path as a typed one, with its save question and its lookup.
    dbedtCodUpsExit();
}

void TfrmCMIHistCotas::Navegar(const QString& letra)
{
    // A failed save keeps the user on the unit with the changes still in the lists; answering No
    // lets the move go on.
    if (!SalvaPendencias(true)) return;
    if (!cdsUps->Active() || cdsUps->IsEmpty()) return;
    if (letra == QLatin1String("F")) cdsUps->First();
    else if (letra == QLatin1String("L")) cdsUps->Last();
    else if (letra == QLatin1String("N")) cdsUps->Next();
    else if (letra == QLatin1String("P")) cdsUps->Prior();
    mostraUnidade();
    AbreCotas();
}

// An unknown code and a failed query both leave the name empty, and btnItemMaisClick takes an
// empty name as no speciality.
void TfrmCMIHistCotas::edtCodEspecExit()
{
    const QString t = edtCodEspec->text().trimmed();
    QString nome;
    if (!t.isEmpty()) {
        try {
            nome = Conexao()->selectValue(S("select nome from atividadesp where cod = ?"), {t.toLongLong()}).toString();
        } catch (const DbError&) {
        }
        // The session date is proposed only while the field is empty, so a date typed by the user
        // or brought by TomaLinha stays.
        if (TFuncaoGeral::DataVazia(edtData->text())) edtData->setText(TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()));
    }
    edtNomeEspec->setText(nome);
}

void TfrmCMIHistCotas::spbtnEspecClick()
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("ESPEC"), escolhido)) return;
    edtCodEspec->setText(escolhido);
    edtCodEspecExit();
}

// Decides whether a changed quota overwrites its row or starts a new one, and leaves the answer in
// m_historico for btnItemMaisClick. The decision is made for stored rows only; a row not yet saved
// has no history to keep.
void TfrmCMIHistCotas::edtMensalExit()
{
    const QString t = edtMensal->text().trimmed();
    // Only while a speciality is being typed (not after the edits were reset).
    if (edtCodEspec->text().trimmed().isEmpty()) return;
    if (t == S("0")) TFuncaoGeral::Mensagem(S("Cota da Especialidade esta zerada"));
    if (t.isEmpty() || t.toInt() == m_mensalAntigo || !m_temAlterado) return;
    const QDate hoje = TFuncaoGeral::DataSessao();
    // A quota can be corrected in place until 15 days after its date. One dated the 1st gives the
    // 16th: up to the 15th the same row is changed, from the 16th on the old row is kept and the
    // new quota starts today.
    if (m_dataAlterada.isValid() && m_dataAlterada.addDays(15) > hoje) {
        TFuncaoGeral::Mensagem(S("Esta Cota foi já foi alterada dia ") + TFuncaoGeral::FormataData(m_dataAlterada));
        m_historico = false;
    } else {
        m_historico = true;
        edtData->setText(TFuncaoGeral::FormataData(hoje));
    }
}

void TfrmCMIHistCotas::edtAdicionalExit()
{
    if (edtAdicional->text().trimmed().isEmpty()) edtAdicional->setText(S("0"));
    const int adic = edtAdicional->text().trimmed().toInt();
    // An unchanged amount, a zero and a row not yet stored ask nothing and leave the balance
    // alone.
    if (adic == m_adicAntigo || !m_temAlterado || adic == 0) return;
    const qint64 espec = edtCodEspec->text().trimmed().toLongLong();
    QVariant quant;
    try {
        const auto r = Conexao()->select(S("select quant from cmisaldocota where unid_cod = ? and espec_cod = ?"),
                                         {unidade().toLongLong(), espec});
        // A NULL balance becomes 0 here, so that an invalid quant is left to mean that no row was
        // read.
        if (!r.isEmpty()) quant = r[0][0].isNull() ? QVariant(0) : r[0][0];
    } catch (const DbError&) {
    }
    const QString pergunta = S("Somar ") + QString::number(adic) + S(" ao saldo já existente de ")
        + (quant.isValid() ? quant.toString() : S("0")) + S(" ?");
    if (Dialogs::message(TMsgIcon::Question, S("Confirmação"), pergunta, mbYes | mbNo) != mbYes) {
        edtAdicional->setFocus();
        return;
    }
    // Kept per speciality, and a second answer replaces the first: 5 and then 8 adds 8 on saving,
    // not 13. The flag is true when no balance row was read, and GravaCotas applies only the
    // amounts where it is false.
    Adicionais.insert(espec, {adic, !quant.isValid()});
}

// Only warns and keeps the date typed. The 15 days are measured against that date, where
// edtMensalExit measures them against the session date.
void TfrmCMIHistCotas::edtDataExit()
{
    if (!m_temAlterado || !m_dataAlterada.isValid() || !TFuncaoGeral::DataValida(edtData->text())) return;
    if (m_dataAlterada.addDays(15) > TFuncaoGeral::TextoParaData(edtData->text()))
        TFuncaoGeral::Mensagem(S("Esta Cota foi já foi alterada dia ") + TFuncaoGeral::FormataData(m_dataAlterada));
}

// Moves a row from the grid into the edits and remembers its old quota, extra amount and date,
// against which the exit handlers and btnItemMaisClick compare what is typed.
void TfrmCMIHistCotas::TomaLinha(int linhaVisivel)
{
    const QVector<int> v = Visiveis();
    if (linhaVisivel < 0 || linhaVisivel >= v.size()) return;
    // The name field tells whether an entry is open. Taking a second row now would overwrite the
    // edits and m_codAlterado, and the first could no longer be completed.
    if (!edtNomeEspec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Concluir Alteração ou Inclusão pendente."));
        return;
    }
    edtAdicional->setEnabled(true);
    const TCota c = Cotas[v[linhaVisivel]];
    m_dataAlterada = c.Data;
    m_mensalAntigo = c.Mensal;
    m_adicAntigo = c.Adicional;
    m_codAlterado = c.Cod;
    // A row never saved has code 0 and is handled as a new one when it is put back.
    m_temAlterado = c.Cod != 0;
    m_historico = false;
    edtCodEspec->setText(QString::number(c.Espec));
    edtNomeEspec->setText(c.Nome);
    edtMensal->setText(QString::number(c.Mensal));
    edtAdicional->setText(QString::number(c.Adicional));
    edtData->setText(TFuncaoGeral::FormataData(c.Data));
    // An unsaved row lives on only in the edits, with its quota in m_mensalAntigo so that putting
    // it back does not charge it twice. A stored row stays in the list, hidden by Visiveis, where
    // btnItemMaisClick finds it by code and btnCancelarClick can release it.
    if (c.Status == S("Ins")) Cotas.remove(v[linhaVisivel]);
    else Cotas[v[linhaVisivel]].Status = S("Ret");
    atualizaGrade();
    edtMensal->setFocus();
}

// Closes the stored row with its old values and appends a blank current one, which the caller
// reaches as the last of Cotas and must fill. Unsaved rows share code 0, so m_codAlterado has to
// be the code of a stored row.
void TfrmCMIHistCotas::MantemHistorico()
{
    for (auto& c : Cotas)
        if (c.Cod == m_codAlterado) {
            c.Status = S("Alt");
            c.Atual = 0;
        }
    TCota nova;
    nova.Status = S("Ins");
    nova.Atual = 1;
    Cotas << nova;
}

void TfrmCMIHistCotas::btnItemMaisClick()
{
    const QString espTexto = edtCodEspec->text().trimmed();
    if (espTexto.isEmpty() || edtNomeEspec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Especialidade não preenchida"), edtCodEspec);
        return;
    }
    if (!TFuncaoGeral::DataValida(edtData->text())) {
        TFuncaoGeral::Mensagem(S("Data não preenchida"), edtData);
        return;
    }
    const qint64 espec = espTexto.toLongLong();
    // The row under change is marked Ret or already removed, so it is not among the visible ones
    // and cannot clash with itself.
    for (int i : Visiveis())
        if (Cotas[i].Espec == espec && Cotas[i].Atual == 1) {
            TFuncaoGeral::Mensagem(S("Especialidade já cadastrada para esta Unidade"), edtCodEspec);
            return;
        }
    const int mensal = edtMensal->text().trimmed().toInt();
    const int adic = edtAdicional->text().trimmed().toInt();
    // Only the increase is charged. Going from 30 to 50 costs 20: a balance of 15 refuses it, one
    // of 25 accepts it and ends at 25 + 30 - 50 = 5. With a balance of -5 only a cut of 5 or more
    // passes.
    if (mensal - m_mensalAntigo > SaldoGeral) {
        TFuncaoGeral::Mensagem(S("Não existema Cotas suficientes."), edtMensal);
        return;
    }
    TCota* alvo = nullptr;
    if (m_historico && m_temAlterado) {
        MantemHistorico();
        // Taken after MantemHistorico, because its append may move the list's memory and leave an
        // earlier pointer dangling.
        alvo = &Cotas.last();
    } else if (m_temAlterado) {
        // Searched by code, since positions may have shifted if an unsaved row was removed while
        // this entry was open.
        for (auto& c : Cotas)
            if (c.Cod == m_codAlterado) alvo = &c;
        if (!alvo) {
            TFuncaoGeral::Mensagem(S("Especialidade não localizada"));
            return;
        }
        alvo->Status = S("Alt");
        alvo->Atual = 1;
    } else {
        TCota nova;
        nova.Status = S("Ins");
        Cotas << nova;
        alvo = &Cotas.last();
    }
    alvo->Espec = espec;
    alvo->Nome = edtNomeEspec->text();
    alvo->Mensal = mensal;
    alvo->Adicional = adic;
    alvo->Data = TFuncaoGeral::TextoParaData(edtData->text());
    // Gives the old quota back and takes the new one. It has to run before limpaAlteracao sets
    // m_mensalAntigo to zero.
    SaldoGeral += m_mensalAntigo - mensal;
    mostraSaldo();
    limpaAlteracao();
    // Emptying the name also closes the entry, so TomaLinha accepts another row.
    for (QLineEdit* e : {edtCodEspec, edtNomeEspec}) e->clear();
    edtMensal->setText(S("0"));
    edtAdicional->setText(S("0"));
    edtAdicional->setEnabled(false);
    atualizaGrade();
}

void TfrmCMIHistCotas::btnItemMenosClick()
{
    const QVector<int> v = Visiveis();
    if (v.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Nenhuma Especialidade a ser excluída"));
        return;
    }
    const QModelIndex atual = grdCotas->currentIndex();
    // Without a valid current row the first one in view is offered for deletion.
    const int i = v[atual.isValid() && atual.row() < v.size() ? atual.row() : 0];
    bool usada = false;
    try {
        // Bookings of the speciality count whatever their unit, not only those of the unit shown.
        usada = Conexao()->selectValue(S("select first 1 1 from cmiagenda where espec_cod = ?"), {Cotas[i].Espec}).isValid();
    } catch (const DbError&) {
        // If the check itself fails, the speciality counts as used and nothing is deleted.
        usada = true;
    }
    if (usada) {
        TFuncaoGeral::Mensagem(S("Esta Especialidade já foi utilizada"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, S("Excluir"), S("Confirma exclusão ?"), mbYes | mbNo) != mbYes) return;
    SaldoGeral += Cotas[i].Mensal;
    mostraSaldo();
    // An unsaved row has nothing in the tables and simply leaves the list; a stored one stays,
    // hidden, until GravaCotas deletes it.
    if (Cotas[i].Status == S("Ins")) Cotas.remove(i);
    else Cotas[i].Status = S("Exc");
    atualizaGrade();
    grdCotas->setFocus();
}

// Works on its arguments alone, not on the window's fields. Rows marked Ret or without changes
// match no branch and remain as stored.
void TfrmCMIHistCotas::GravaCotas(DbConnection& conexao, qint64 unidade, const QVector<TCota>& cotas,
                                  const QMap<qint64, std::pair<int, bool>>& adicionais, int distribuidas,
                                  const QVariant& usuarioCod)
{
    // The block opens its own transaction and changes none of the lists it captures, so it can be
    // run again from the start.
    return RepeteEmConcorrencia([&] {
        const QVariant unid = unidade;
        auto tr = conexao.startTransaction();
        for (const auto& c : cotas) {
            if (c.Status == S("Ins")) {
                // Codes taken free of what the tables hold, also when their generators lag behind.
                const qint64 hist = ProximaChaveLivre(*tr, S("GEN_CMIHISTCOTA"), S("CMIHISTCOTA"), S("COD"));
                tr->execute(S("insert into cmihistcota (cod, unid_cod, espec_cod, data, qtdmensal, qtdadic, cmptatual, usuario_cod) "
                              " values (?, ?, ?, ?, ?, ?, 1, ?)"),
                            {hist, unid, c.Espec, c.Data, c.Mensal, c.Adicional, usuarioCod});
                // The balance starts at the monthly quota only when the unit has no balance row
                // for the speciality. A new quota that follows an older one finds the row and
                // leaves its QUANT, so consultations already spent are not handed out again.
                if (!tr->selectValue(S("select 1 from cmisaldocota where unid_cod = ? and espec_cod = ?"), {unid, c.Espec})
                         .isValid())
                    tr->execute(S("insert into cmisaldocota (cod, unid_cod, espec_cod, quant, qtdprox, usuario_cod) "
                                  " values (?, ?, ?, ?, 0, ?)"),
                                {ProximaChaveLivre(*tr, S("GEN_CMISALDOCOTA"), S("CMISALDOCOTA"), S("COD")), unid, c.Espec,
                                 c.Mensal, usuarioCod});
            } else if (c.Status == S("Alt")) {
                tr->execute(S("update cmihistcota set data = ?, qtdmensal = ?, qtdadic = ?, cmptatual = ?, usuario_cod = ? "
                              " where cod = ?"),
                            {c.Data, c.Mensal, c.Adicional, c.Atual, usuarioCod, c.Cod});
            } else if (c.Status == S("Exc")) {
                tr->execute(S("delete from cmihistcota where cod = ?"), {c.Cod});
            }
        }
        // What this window handed out (or took back) moves the count, so two
        // stations distributing at once both count.
        tr->execute(S("update config set cmidistr = coalesce(cmidistr, 0) + ?"), {distribuidas});
        // The amount goes onto the balance stored at this moment, not the one shown in the
        // question: if bookings took it from 12 to 10 meanwhile, an extra 5 gives 15.
        for (auto a = adicionais.cbegin(); a != adicionais.cend(); ++a)
            if (!a.value().second)
                tr->execute(S("update cmisaldocota set quant = coalesce(quant, 0) + ?, usuario_cod = ? "
                              " where unid_cod = ? and espec_cod = ?"),
                            {a.value().first, usuarioCod, unid, a.key()});
        tr->commit();
    });
}

// Answers whether the caller may go on: true when there was nothing to save, when the user said No
// or when the save worked, and false only when writing failed.
bool TfrmCMIHistCotas::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (unidade().isEmpty() || !TemPendencia()) return true;
    // 2.
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("salvar"), S("Salvar alterações ?"), mbYes | mbNo) != mbYes) {
        for (QLineEdit* e : {edtCodEspec, edtNomeEspec, edtMensal, edtAdicional, edtData}) e->clear();
        return true;
    }
    // 3. - 5. in one transaction.
    try {
        GravaCotas(*Conexao(), unidade().toLongLong(), Cotas, Adicionais, m_distribuidoInicial - SaldoGeral, usuario());
    } catch (const DbError&) {
        // The lists keep their marks here, so the user can try the same save again.
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return false;
    }
    // 6.
    try {
        // Read back from the table because other stations may have moved the count since it was
        // last read; the free balance worked out from it becomes the base of the next save.
        Distribuidas = Conexao()->selectValue(S("select coalesce(cmidistr, 0) from config")).toInt();
    } catch (const DbError&) {
    }
    SaldoGeral = Total - Distribuidas;
    m_distribuidoInicial = SaldoGeral;
    mostraSaldo();
    // Reloading brings in the codes given to the inserted rows and drops the marks, so nothing is
    // written twice.
    AbreCotas();
    TFuncaoGeral::Mensagem(S("Registro Salvo."));
    return true;
}

void TfrmCMIHistCotas::btnGravarClick()
{
    if (!SalvaPendencias(false)) return;
    if (isVisible()) dbedtCodUps->setFocus();
    edtCodEspec->clear();
    edtNomeEspec->clear();
    edtMensal->setText(S("0"));
    edtAdicional->setText(S("0"));
}

// Drops the open entry only: rows already marked Ins, Alt or Exc stay pending. With no row left in
// view at the end, control passes on to btnGravarClick.
void TfrmCMIHistCotas::btnCancelarClick()
{
    // The row taken for a change goes back as it was.
    for (auto& c : Cotas)
        if (c.Status == S("Ret")) c.Status = c.Cod == 0 ? S("Ins") : kSemStatus;
    limpaAlteracao();
    for (QLineEdit* e : {edtCodEspec, edtNomeEspec, edtData}) e->clear();
    edtMensal->setText(S("0"));
    edtAdicional->setText(S("0"));
    edtAdicional->setEnabled(false);
    atualizaGrade();
    if (Visiveis().isEmpty()) btnGravarClick();
}

// Focus events still go on to the base class after their handler, and so to the field, which needs
// them for its cursor. F2 is consumed where it opens a search and passed on from the other fields.
bool TfrmCMIHistCotas::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            if (watched == dbedtCodUps) spbtnUpsClick();
            else if (watched == edtCodEspec) spbtnEspecClick();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
    } else if (tipo == QEvent::FocusIn && watched == dbedtCodUps) {
        dbedtCodUpsEnter();
    } else if (tipo == QEvent::FocusOut) {
        // Qt also sends FocusOut when a dialog or another window takes over, so these handlers can
        // run several times for the same text and have to cope with that.
        if (watched == dbedtCodUps) dbedtCodUpsExit();
        else if (watched == edtCodEspec) edtCodEspecExit();
        else if (watched == edtMensal) edtMensalExit();
        else if (watched == edtAdicional) edtAdicionalExit();
        else if (watched == edtData) edtDataExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
