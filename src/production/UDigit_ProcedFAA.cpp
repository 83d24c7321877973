/*
 * Lets the user walk through the recent FAAs of the permitted units and enter, change or remove
 * their procedure lines. Moves in cdsRecepcao reach cdsRecepcaoAfterScroll, which refreshes the
 * header and has abreLinhas load the lines into cdsProced. Focus events caught by eventFilter run
 * Enter and Exit handlers from professional to CBO, procedure, service, classification and CID,
 * where earlier fields narrow what later ones propose. btnMaisClick turns the fields into a line
 * held in memory, and SalvaPendencias writes what is pending; it must return true before the FAA
 * changes or the window closes.
 */
#include "UDigit_ProcedFAA.h"

#include "../attendance/UPesquisaFaa.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmDigit_ProcedFAA);

namespace {

// Decodes literals as UTF-8, which the accented captions and messages below depend on.
QString S(const char* t) { return QString::fromUtf8(t); }

// Reads a configuration value and falls back to padrao when the trimmed result is blank. Callers
// compare the text exactly, so "S" and "s" are different answers.
QString flag(const char* nome, const char* padrao)
{
    const QString v = TFuncaoConfig::LeConfigAux(QLatin1String(nome), S("F")).trimmed();
    return v.isEmpty() ? QLatin1String(padrao) : v;
}

// The unit codes of a list such as "(1,2)".
QVariantList codigos(const QString& lista)
{
    // Every run of digits becomes one number: "(1, 25)" gives 1 and 25. Brackets, blanks and
    // commas are dropped, and a text without digits gives an empty list, which callers use as the
    // test for "no restriction given".
    QVariantList r;
    static const QRegularExpression numero(S("\\d+"));
    for (auto it = numero.globalMatch(lista); it.hasNext();) r << it.next().captured().toLongLong();
    return r;
}

// Rebuilds a list from its numbers alone, so that it can be placed inside SQL text: "(1, 2)"
// becomes "1,2". An empty list becomes "0", because "in ()" is not valid SQL.
QString numeros(const QString& lista)
{
    QStringList r;
    for (const QVariant& v : codigos(lista)) r << v.toString();
    return r.isEmpty() ? S("0") : r.join(QLatin1Char(','));
}

// Runs the generic search window and returns the key of the chosen row; callers treat an empty
// string as nothing chosen. Each column is given as field, caption, alignment and width, and
// parametros must match the question marks of sql in number and order.
QString pesquisa(const QString& titulo, const QString& chave, const QString& filtro, const QString& sql,
                 std::initializer_list<std::tuple<const char*, const char*, const char*, int>> colunas,
                 const QVariantList& parametros = {}, const QString& descricao = QString())
{
    TfrmPesq_Generica p;
    p.Parametros = parametros;
    for (const auto& [campo, rotulo, alinhamento, largura] : colunas)
        p.AdicionaColuna(QString::fromUtf8(campo), QString::fromUtf8(rotulo), QString::fromUtf8(alinhamento), largura);
    p.CampoDescricao = descricao;
    return p.Pesquisa(titulo, chave, filtro, sql, false);
}

// Anything other than an explicit Yes returns false, so a question closed without an answer counts
// as a refusal.
bool pergunta(const QString& titulo, const QString& texto, TMsgIcon icone = TMsgIcon::Question)
{
    return Dialogs::message(icone, titulo, texto, mbYes | mbNo, mbNo) == mbYes;
}

// Hides the stored lines taken back into the entry fields.
class TFiltroLinhas : public QSortFilterProxyModel {
public:
    // The window is kept as a plain pointer and is asked for the row status on each filter pass,
    // so it has to outlive the filter. The constructor of the window makes itself the parent as
    // well, which ties the two lifetimes together.
    TFiltroLinhas(const TfrmDigit_ProcedFAA* janela, QObject* parent) : QSortFilterProxyModel(parent), m_janela(janela) {}
    // Whether a row is hidden depends on m_retirados, which lies outside the model, so the proxy
    // gets no signal when that set changes. Code that changes the set must see to it that this
    // runs, directly or through AfterPost.
    void Atualiza() { invalidate(); }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        // The row number is that of the source model, which is the zero-based number Status
        // expects. Inserted and modified lines stay visible.
        return m_janela->Status(linha) != QLatin1String("Ret");
    }

private:
    const TfrmDigit_ProcedFAA* m_janela;
};

} // namespace

// Builds the datasets, widgets and layout and wires the events. No data is read here: the
// connections are set and the list is opened in FormShow.
TfrmDigit_ProcedFAA::TfrmDigit_ProcedFAA(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmDigit_ProcedFAA"));
    setWindowTitle(S("Digitação Procedimentos"));
    cdsRecepcao = new TClientDataSet(this, S("cdsRecepcao"));
    cdsProced = new TClientDataSet(this, S("cdsProced"));
    // The query behind the lines joins several tables, so the one that receives the writes has to
    // be named.
    cdsProced->UpdateTableName = S("ATPROCEDNOVO");

    // Creates a line edit with an optional width limit; a width of 0 means no limit.
    const auto campo = [this](const char* nome, int largura, bool leitura) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        return e;
    };
    const auto pesq = [this](const char* nome, const QString& dica) {
        auto* b = botao<QToolButton>(this, nome, S("..."));
        b->setToolTip(dica);
        // Without focus on click, pressing a lookup button does not pull the focus out of the
        // field being typed in, so the Exit check of that field does not run before the search
        // opens.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    edtProcCod = campo("edtProcCod", 100, false);
    spbtnPesqFAA = pesq("spbtnPesqFAA", S("Pesquisa FAA"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    dbedtData = campo("dbedtData", 100, true);
    edtDiaSemana = campo("edtDiaSemana", 120, true);
    edtDiaSemana->setAccessibleName(QStringLiteral("Dia da semana"));
    edtDiaSemana->setFocusPolicy(Qt::NoFocus);
    mskCompet = campo("mskCompet", 80, false);
    // QLineEdit::text() leaves out the blanks of a mask, so an empty field reads "/" and a
    // complete one such as "03/2024" has seven characters. The tests for size 7 further down rest
    // on this.
    mskCompet->setInputMask(S("99/9999;_"));
    sbtCompetencia = pesq("sbtCompetencia", S("Pesquisa Competência"));
    dbedtPac = campo("dbedtPac", 100, true);
    edtNomePac = campo("edtNomePac", 0, true);
    edtNascim = campo("edtNascim", 100, true);
    edtIdade = campo("edtIdade", 0, true);
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    edtSexo = campo("edtSexo", 30, true);
    // Not shown, but it still holds the patient's sex, which btnMaisClick passes on to
    // ValidaProcedimento.
    edtSexo->hide();
    dbedtUnid = campo("dbedtUnid", 100, true);
    edtNomeUnid = campo("edtNomeUnid", 0, true);
    edtCodServ = campo("edtCodServ", 90, false);
    edtNomeServ = campo("edtNomeServ", 0, true);
    spbtnPesqServ = pesq("spbtnPesqServ", S("Pesquisa Servidor"));
    edtCodCBO = campo("edtCodCBO", 90, false);
    edtDescCBO = campo("edtDescCBO", 0, true);
    spbtnPesqCBO = pesq("spbtnPesqCBO", S("Pesquisa CBO"));
    edtCodProced = campo("edtCodProced", 110, false);
    edtNomeProced = campo("edtNomeProced", 0, true);
    spbtnPesqProced = pesq("spbtnPesqProced", S("Pesquisa Procedimento"));
    edtCodServico = campo("edtCodServico", 90, false);
    edtDescServico = campo("edtDescServico", 0, true);
    spbtnPesqServico = pesq("spbtnPesqServico", S("Pesquisa Serviço"));
    edtCodClass = campo("edtCodClass", 90, false);
    edtDescClass = campo("edtDescClass", 0, true);
    spbtnPesqClass = pesq("spbtnPesqClass", S("Pesquisa Classificação"));
    edtCodCID = campo("edtCodCID", 90, false);
    edtCodCID->setMaxLength(4);
    edtDescCID = campo("edtDescCID", 0, true);
    spbtnPesqCID2 = pesq("spbtnPesqCID2", S("Pesquisa CID"));
    // These fields show the result of a lookup, so Tab and mouse clicks pass them by and the focus
    // stays within the chain of codes.
    for (QLineEdit* e : {edtNomePac, edtNascim, edtIdade, dbedtUnid, edtNomeUnid, edtNomeServ, edtDescCBO,
                         edtNomeProced, edtDescServico, edtDescClass, edtDescCID})
        e->setFocusPolicy(Qt::NoFocus);
    btnMais = botao<QPushButton>(this, "btnMais", S("Item +"));
    btnMenos = botao<QPushButton>(this, "btnMenos", S("Item -"));
    grdDigProc = componente<QTableView>(this, "grdDigProc");
    grdDigProc->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDigProc->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDigProc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtNomeProcedGrade = campo("edtNomeProcedGrade", 0, true);
    edtNomeProcedGrade->setFocusPolicy(Qt::NoFocus);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("&Gravar (F4)"));
    btnFinalizar = botao<QPushButton>(this, "btnFinalizar", S("Gravar e finalizar atendimento"));
    btnExclui = botao<QPushButton>(this, "btnExclui", S("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* cab = new QGridLayout;
    // Adds one header row. The label is tied to the first widget, so the list must not be empty.
    const auto linha = [&](int l, const QString& titulo, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        h->addStretch();
        cab->addWidget(rotulo(titulo, *ws.begin(), this), l, 0);
        cab->addLayout(h, l, 1);
    };
    linha(0, S("Nro.FAA:"), {edtProcCod, spbtnPesqFAA, btnFirst, btnPrior, btnNext, btnLast});
    linha(1, S("Data:"), {dbedtData, edtDiaSemana});
    linha(2, S("Competência:"), {mskCompet, sbtCompetencia});
    linha(3, S("Paciente:"), {dbedtPac, edtNomePac, edtSexo});
    linha(4, S("Nascim:"), {edtNascim, edtIdade});
    linha(5, S("Unidade: "), {dbedtUnid, edtNomeUnid});
    auto* grupo = new QGroupBox(S("  Procedimentos  "), this);
    auto* g = new QGridLayout;
    int l = 0;
    // Adds one entry row. The row counter moves on in the last statement, so the order of the
    // calls below is the order on screen.
    const auto entrada = [&](const QString& titulo, QLineEdit* cod, QToolButton* b, QLineEdit* nome) {
        g->addWidget(rotulo(titulo, cod, grupo), l, 0);
        g->addWidget(cod, l, 1);
        if (b) g->addWidget(b, l, 2);
        g->addWidget(nome, l++, 3);
    };
    entrada(S("Profiss.:"), edtCodServ, spbtnPesqServ, edtNomeServ);
    entrada(S("C.B.O.:"), edtCodCBO, spbtnPesqCBO, edtDescCBO);
    entrada(S("Procedim:"), edtCodProced, spbtnPesqProced, edtNomeProced);
    entrada(S("Serviço:"), edtCodServico, spbtnPesqServico, edtDescServico);
    entrada(S("Classif:"), edtCodClass, spbtnPesqClass, edtDescClass);
    entrada(S("C.I.D.:"), edtCodCID, spbtnPesqCID2, edtDescCID);
    auto* vg = new QVBoxLayout(grupo);
    vg->addLayout(g);
    vg->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    vg->addWidget(grdDigProc);
    vg->addWidget(edtNomeProcedGrade);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(grupo, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnFinalizar, btnExclui, btnFechar}));
    // The tab order follows the dependencies between the fields: each Enter handler reads codes
    // that the fields before it have already settled. dbedtData is read-only but stays in the
    // chain, because leaving it triggers the closed-competence warning.
    setTabOrder(edtProcCod, mskCompet);
    setTabOrder(mskCompet, dbedtData);
    setTabOrder(dbedtData, edtCodServ);
    setTabOrder(edtCodServ, edtCodCBO);
    setTabOrder(edtCodCBO, edtCodProced);
    setTabOrder(edtCodProced, edtCodServico);
    setTabOrder(edtCodServico, edtCodClass);
    setTabOrder(edtCodClass, edtCodCID);
    setTabOrder(edtCodCID, btnMais);

    // The grid shows the filter, the filter reads the model and the model reads cdsProced. Grid
    // rows and dataset rows differ as soon as a line is hidden, so every index taken from the grid
    // goes through mapToSource first.
    m_modelo = new TDataSetModel(cdsProced, this);
    m_filtro = new TFiltroLinhas(this, this);
    m_filtro->setSourceModel(m_modelo);
    grdDigProc->setModel(m_filtro);

    cdsProced->OnReconcileError = [](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
        TFuncaoGeral::Mensagem(S("Ocorreu um erro ao salvar os procedimentos.") + QLatin1Char('\r')
                               + QString::fromUtf8(e.what()));
    };
    // Posting a line that had been taken back makes it visible again, and the filter has to be
    // told.
    cdsProced->AfterPost = [this](TClientDataSet&) { static_cast<TFiltroLinhas*>(m_filtro)->Atualiza(); };
    // While FormShow opens the list, the cursor moves several times; the flag holds this hook back
    // and FormShow makes the call itself once the cursor is on the last FAA.
    cdsRecepcao->AfterScroll = [this](TClientDataSet&) {
        if (!m_abrindo) cdsRecepcaoAfterScroll();
    };
    // setModel gives the view a new selection model, so this connection has to come after it;
    // another setModel call would leave it attached to the old one.
    connect(grdDigProc->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (!i.isValid() || !cdsProced->Active()) return;
                const int linha = m_filtro->mapToSource(i).row();
                if (linha < 0) return;
                // Keeps the dataset cursor on the selected grid line. Record numbers start at 1
                // and model rows at 0, so source row 0 is record 1.
                cdsProced->SetRecNo(linha + 1);
                const TField* f = cdsProced->FindField(S("NOME"));
                edtNomeProcedGrade->setText(f ? f->AsString() : QString());
            });
    connect(grdDigProc, &QTableView::doubleClicked, this, [this] { grdDigProcDblClick(); });
    // textEdited fires on typing but not on setText. Loading a stored line into the fields
    // therefore keeps its service and classification, and spbtnPesqProcedClick has to call
    // edtCodProcedChange itself.
    connect(edtCodProced, &QLineEdit::textEdited, this, [this] { edtCodProcedChange(); });

    // Watches the fields that have Enter or Exit handlers or an F2 lookup. A field left out here
    // gets none of them.
    for (QLineEdit* e : {edtProcCod, mskCompet, dbedtData, edtCodServ, edtCodCBO, edtCodProced, edtCodServico,
                         edtCodClass, edtCodCID})
        e->installEventFilter(this);
    connect(spbtnPesqFAA, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::spbtnPesqFAAClick);
    connect(sbtCompetencia, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::sbtCompetenciaClick);
    connect(spbtnPesqServ, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::spbtnPesqServClick);
    connect(spbtnPesqCBO, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::spbtnPesqCBOClick);
    connect(spbtnPesqProced, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::spbtnPesqProcedClick);
    connect(spbtnPesqServico, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::spbtnPesqServicoClick);
    connect(spbtnPesqClass, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::spbtnPesqClassClick);
    connect(spbtnPesqCID2, &QToolButton::clicked, this, &TfrmDigit_ProcedFAA::spbtnPesqCID2Click);
    connect(btnMais, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnMenosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnGravarClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnFinalizarClick);
    connect(btnExclui, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnExcluiClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnLastClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmDigit_ProcedFAA::btnFecharClick);
}

// Turns key and focus events of the watched fields into calls to the handlers below. It runs
// before the field deals with the event itself, so a handler sees the field in the state it had
// until then.
bool TfrmDigit_ProcedFAA::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    const bool digitos = watched == edtCodServ || watched == edtCodCBO || watched == edtCodProced
                         || watched == edtCodServico || watched == edtCodClass;
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2) {
            // F2 opens the same search as the button beside the field. The key is swallowed once a
            // match is found; on dbedtData, which has no search, it goes on as usual.
            const std::pair<QObject*, void (TfrmDigit_ProcedFAA::*)()> botoes[] = {
                {edtProcCod, &TfrmDigit_ProcedFAA::spbtnPesqFAAClick},
                {mskCompet, &TfrmDigit_ProcedFAA::sbtCompetenciaClick},
                {edtCodServ, &TfrmDigit_ProcedFAA::spbtnPesqServClick},
                {edtCodCBO, &TfrmDigit_ProcedFAA::spbtnPesqCBOClick},
                {edtCodProced, &TfrmDigit_ProcedFAA::spbtnPesqProcedClick},
                {edtCodServico, &TfrmDigit_ProcedFAA::spbtnPesqServicoClick},
                {edtCodClass, &TfrmDigit_ProcedFAA::spbtnPesqClassClick},
                {edtCodCID, &TfrmDigit_ProcedFAA::spbtnPesqCID2Click}};
            for (const auto& [w, f] : botoes)
                if (w == watched) {
                    (this->*f)();
                    return true;
                }
        }
        const QString t = k->text();
        // Swallows printable characters that are not digits in the purely numeric code fields.
        // Tab, Backspace and the arrows carry no printable text and pass. edtCodCID is not in the
        // group, because CID codes contain letters.
        if (digitos && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
    } else if (tipo == QEvent::FocusIn) {
        if (watched == edtProcCod) edtProcCodEnter();
        else if (watched == mskCompet) mskCompetEnter();
        else if (watched == edtCodServ) edtCodServEnter();
        else if (watched == edtCodCBO) edtCodCBOEnter();
        else if (watched == edtCodProced) edtCodProcedEnter();
        else if (watched == edtCodServico) edtCodServicoEnter();
        else if (watched == edtCodClass) edtCodClassEnter();
    } else if (tipo == QEvent::FocusOut && !m_movendo && !m_fechando
               && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
               && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The Exit checks are skipped while the window is closing and when the focus leaves
        // because another window or a popup took over. Without that, a message box or search
        // window opened from a field would start the check of that field again.
        if (watched == edtProcCod) edtProcCodExit();
        else if (watched == mskCompet) mskCompetExit();
        else if (watched == dbedtData) dbedtDataExit();
        else if (watched == edtCodServ) edtCodServExit();
        else if (watched == edtCodCBO) edtCodCBOExit();
        else if (watched == edtCodProced) edtCodProcedExit();
        else if (watched == edtCodServico) edtCodServicoExit();
        else if (watched == edtCodClass) edtCodClassExit();
        else if (watched == edtCodCID) edtCodCIDExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Reads a field of the current FAA, trimmed. A closed or empty list gives an empty string, which
// callers test through COD to find out whether there is an FAA at all.
QString TfrmDigit_ProcedFAA::valor(const char* campo) const
{
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return QString();
    return cdsRecepcao->FieldByName(QLatin1String(campo))->AsString().trimmed();
}

// ---------------------------------------------------------------- opening and the FAA

void TfrmDigit_ProcedFAA::FormShow(QObject* Sender)
{
    cdsRecepcao->SetConnection(Conexao());
    cdsProced->SetConnection(Conexao());
    try {
        // The newest competence in the service table, as yyyyMM, serves as the fallback in
        // recalculaCompetenciaServico. An empty table gives null and a failed query throws; both
        // end with the current month, so the window still opens.
        const QVariant c = Conexao()->selectValue(S("select max(competencia) from procednovo_serv_clas"));
        UltimaCompetencia = c.isNull() ? QDate::currentDate().toString(S("yyyyMM")) : c.toString();
    } catch (const std::exception&) {
        UltimaCompetencia = QDate::currentDate().toString(S("yyyyMM"));
    }
    TfrmCustomBase::FormShow(Sender);
    const QString lista = dmConexao ? dmConexao->UnidadesPermitidas.trimmed() : QString();
    // Without a usable list of permitted units, the user's own unit stands in, so that unit code 5
    // becomes "(5)". The value stays text and is read back through codigos or numeros.
    UnidadesPesquisa = !codigos(lista).isEmpty()
                           ? lista
                           : S("(") + (dmConexao ? dmConexao->CodigoUnidade : QString()) + S(")");
    const int dias = TFuncaoConfig::LeConfigAuxDias(S("FAA_Consulta"), 30);
    const QVariantList unidades = codigos(UnidadesPesquisa);
    cdsRecepcao->Close();
    // The statement gets one marker per unit and one for the days, so the parameters must follow
    // in that order: units (1,2) and 30 days give 1, 2, 30.
    cdsRecepcao->CommandText = SqlListaFAA(int(unidades.size()));
    QVariantList parametros = unidades;
    parametros << dias;
    cdsRecepcao->SetParams(parametros);
    m_abrindo = true;
    cdsRecepcao->Open();
    // The code changes COMP and FINALIZADO in memory later on, which needs writable fields.
    for (const auto& f : cdsRecepcao->Fields()) f->ReadOnly = false;
    // The list is sorted by date and code, so the window opens on the latest FAA. The flag is
    // still set during the refresh below, which keeps it from proposing the professional of the
    // FAA on opening.
    cdsRecepcao->Last();
    cdsRecepcaoAfterScroll();
    m_abrindo = false;
    if (flag("Atual_Gener_FAA", "N") == QLatin1String("S"))
        TFuncaoConfig::SincronizaGenerator(S("ATPROCEDNOVO"), S("CODIGO"));
    // cdsRecepcaoAfterScroll returns early when there is no FAA, so the lines are opened here.
    // This gives cdsProced its fields and the grid its columns.
    if (cdsRecepcao->IsEmpty()) abreLinhas();
}

// Builds the FAA list query with one marker per unit: 2 units give "in (?,?)". No units give "in
// (null)", which is valid SQL and matches no row. The last marker takes the number of days to look
// back, so with 30 an FAA dated exactly 30 days ago is already out.
QString TfrmDigit_ProcedFAA::SqlListaFAA(int unidades)
{
    QStringList marcas;
    for (int i = 0; i < unidades; ++i) marcas << S("?");
    return S("select a.COD, a.PAC, a.MED, a.DATA, a.COMP, a.UNID, coalesce(a.FINALIZADO, 'N') as FINALIZADO, "
             "case when a.PRESSAO1 is not null or a.PRESSAO2 is not null or a.PESO is not null or a.ALTURA is not null "
             "or a.TEMP is not null or a.HGT is not null or a.SATURACAO is not null or a.CINTURA is not null "
             "or a.PRANDIAL is not null then 'S' else 'N' end as POSSUI_TRIAGEM from ATENDNOVO a where a.UNID in (")
           + (marcas.isEmpty() ? S("null") : marcas.join(QLatin1Char(',')))
           + S(") and a.DATA > current_date - cast(? as integer) order by a.DATA, a.COD");
}

// With cruzaCBO, a procedure is listed when it is linked to the given CBO or has no CBO link at
// all. That condition adds one marker, so the caller passes one parameter with it and none without
// it.
QString TfrmDigit_ProcedFAA::SqlPesquisaProcedimentos(bool cruzaCBO, const QString& cbo)
{
    return S("select distinct p.Codigo, p.Nome, rg.REGISTRO as Registro, p.COMPLEX as Complex from PROCEDNOVO p ")
           + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, true) + S(" where p.ATIVO = 'S'")
           + (cruzaCBO ? S(" and (not exists (select 1 from PROCEDNOVO_CBO pc where pc.PROCED_COD = p.CODIGO) "
                           "or exists (select 1 from PROCEDNOVO_CBO pc where pc.PROCED_COD = p.CODIGO "
                           "and pc.COD_CBO = ?))")
                        : QString())
           + S(" order by p.Nome");
}

// Loads the stored lines of the current FAA and starts its editing state afresh. Unsaved lines are
// lost, so callers settle or deliberately drop pending changes first.
void TfrmDigit_ProcedFAA::abreLinhas()
{
    cdsProced->Close();
    // The inner joins mean that a line shows up when its procedure, professional and CBO all
    // exist; CID, service and classification may be missing. Ordering by CODIGO keeps the lines in
    // key order.
    cdsProced->CommandText = S(
        "select a.CODIGO, a.CODAT, a.FUNC, a.CODCBO, a.CODPROCED, a.CID10, a.EXC, a.USUARIO_COD, a.ID_SERVICO, "
        "a.ID_CLASSIFICACAO, p.NOME, c.DESCRICAO as DESCR_CBO, f.NOME as NOMEMED, d.DESCR, "
        "s.DESCRICAO as DESCR_SERVICO, sc.DESCRICAO as DESCR_CLASS from ATPROCEDNOVO a "
        "join PROCEDNOVO p on p.CODIGO = a.CODPROCED join FUNCIONARIOS f on f.COD = a.FUNC "
        "join CBO c on c.CODIGO = a.CODCBO left join CID10 d on d.COD = a.CID10 "
        "left join SERVICO s on s.ID = a.ID_SERVICO left join SERVICO_CLASSIFICACAO sc "
        "on sc.ID_SERVICO = a.ID_SERVICO and sc.ID_CLASSIFICACAO = a.ID_CLASSIFICACAO "
        "where a.CODAT = ? order by a.CODIGO");
    const QString faa = valor("COD");
    // Without an FAA the query runs with -1, so the dataset still opens with its full set of
    // fields.
    cdsProced->SetParams({faa.isEmpty() ? QVariant(qint64(-1)) : QVariant(faa.toLongLong())});
    cdsProced->Open();
    cdsProced->SetKeyFields({S("CODIGO")});
    for (const auto& f : cdsProced->Fields()) {
        static const QStringList exibicao = {S("NOME"), S("DESCR_CBO"), S("NOMEMED"), S("DESCR"), S("DESCR_SERVICO"),
                                             S("DESCR_CLASS")};
        // The joined names are writable in memory, so that btnMaisClick can fill them in for a new
        // line, but they stay out of the update statements because they belong to other tables.
        // CODIGO alone identifies a row.
        f->ReadOnly = false;
        f->InKey = f->FieldName == QLatin1String("CODIGO");
        if (exibicao.contains(f->FieldName)) f->InUpdate = false;
    }
    m_modelo->SetColumns({S("NOMEMED"), S("CODCBO"), S("CODPROCED"), S("NOME"), S("CID10"), S("ID_SERVICO"),
                          S("ID_CLASSIFICACAO")},
                         {S("Profiss."), S("CBO"), S("Procedimento"), S("Descrição"), S("CID10"), S("Id Serviço"),
                          S("Id Classif.")});
    // The taken-back codes and the line under change refer to the rows just replaced. If they
    // survived the reload, lines could stay hidden and the Enter handlers would go on treating the
    // entry as a change.
    m_retirados.clear();
    CodigoAlteracao = 0;
    // Remembers which FAA these lines belong to. cdsRecepcaoAfterScroll compares it to decide
    // whether unsaved lines may stay.
    m_faaLinhas = faa.isEmpty() ? -1 : faa.toLongLong();
    static_cast<TFiltroLinhas*>(m_filtro)->Atualiza();
    edtNomeProcedGrade->clear();
}

// Brings the whole window in line with the current FAA. It can run more than once for the same
// move, through the dataset hook and through an explicit call, so its steps have to bear
// repetition.
void TfrmDigit_ProcedFAA::cdsRecepcaoAfterScroll()
{
    const QString faa = valor("COD");
    // Without a current FAA the fields keep what they show.
    if (faa.isEmpty()) return;
    // 1.
    edtProcCod->setText(faa);
    const QDate data = cdsRecepcao->FieldByName(S("DATA"))->AsDate();
    dbedtData->setText(TFuncaoGeral::FormataData(data));
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(data, false, false));
    // 2. The lines of another FAA are read; unsaved lines of the same FAA stay.
    if (!(m_faaLinhas == faa.toLongLong() && cdsProced->Active() && cdsProced->ChangeCount() > 0)) abreLinhas();
    // 3.
    const QString dica = QString::number(cdsRecepcao->RecNo()) + S(" de ") + QString::number(cdsRecepcao->RecordCount());
    for (QPushButton* b : {btnPrior, btnNext}) b->setToolTip(dica);
    btnFirst->setToolTip(S("Primeiro Registro ") + dica);
    btnLast->setToolTip(S("Último Registro ") + dica);
    // 4.
    dbedtPac->setText(valor("PAC"));
    // The event filter does not watch dbedtPac, and setText raises no focus event, so the patient
    // lookup is called directly.
    dbedtPacExit();
    // 5.
    dbedtUnid->setText(valor("UNID"));
    edtNomeUnid->setText(
        Conexao()->selectValue(S("select NFAN from UPS where COD = ?"), {valor("UNID").toLongLong()}).toString());
    // 6.
    edtCodServ->setReadOnly(edtCodServ->isReadOnly() && !edtCodServ->text().isEmpty());
    // A read-only professional is the user's only linked one, set in edtCodServEnter, and is
    // carried over from FAA to FAA. Otherwise the field is emptied and the professional of the new
    // FAA is proposed.
    if (!edtCodServ->isReadOnly()) {
        edtCodServ->clear();
        edtNomeServ->clear();
        if (!m_abrindo && !valor("MED").isEmpty()) {
            edtCodServ->setText(valor("MED"));
            // With the remembered value cleared, edtCodServExit sees a changed professional and,
            // when no line is under change, drops the CBO and procedure typed for the previous
            // one.
            m_profEntrada.clear();
            edtCodServExit();
        }
    }
    // 7. An FAA without competence shows the month of its date.
    QString comp = valor("COMP");
    // An FAA dated 15/03/2024 without a competence gets 202403 here.
    if (comp.isEmpty() && data.isValid()) {
        comp = data.toString(S("yyyyMM"));
        cdsRecepcao->Edit();
        cdsRecepcao->FieldByName(S("COMP"))->SetValue(comp.toInt());
        cdsRecepcao->Post();
        cdsRecepcao->MergeChangeLog();   // shown only, never written
    }
    // Turns "202403" into "03/2024". A value that is not six characters long leaves the field
    // blank, and mskCompetEnter can then propose one.
    mskCompet->setText(comp.size() == 6 ? comp.mid(4, 2) + S("/") + comp.left(4) : QString());
    // 8.
    Encerrada = TFuncaoLocal::CompetenciaBPAEncerrada(valor("UNID"), comp, false);
    // 9.
    LimpaCamposProcedimento(true, true);
    edtProcCod->selectAll();
    // 10., 11.
    recalculaCompetenciaServico();
    AtualizaBotaoFinalizar();
}

void TfrmDigit_ProcedFAA::recalculaCompetenciaServico()
{
    const QString t = mskCompet->text();
    // Turns the field text "03/2024" into "202403"; an incomplete one gives an empty string.
    const QString comp = t.size() == 7 ? t.mid(3, 4) + t.left(2) : QString();
    // Starts from the newest known competence and switches to the one on screen when the service
    // table has rows for it. Example: with data up to 202402, an FAA of 202403 looks up services
    // and classifications under 202402.
    CompetenciaServico = UltimaCompetencia;
    if (comp.size() == 6
        && Conexao()->selectValue(S("select count(*) from procednovo_serv_clas where competencia = ?"), {comp.toInt()})
                   .toInt()
               > 0)
        CompetenciaServico = comp;
}

// Tells whether the current FAA has a row in CONSULTANOVO. AtualizaBotaoFinalizar treats such an
// FAA as finished, even when FINALIZADO says otherwise.
bool TfrmDigit_ProcedFAA::PossuiConsulta()
{
    const QString faa = valor("COD");
    return !faa.isEmpty()
           && Conexao()->selectValue(S("select count(*) from CONSULTANOVO where CODREP = ?"), {faa.toLongLong()}).toInt()
                  > 0;
}

void TfrmDigit_ProcedFAA::AtualizaBotaoFinalizar()
{
    const bool finalizado = valor("FINALIZADO") == QLatin1String("S") || PossuiConsulta();
    // The button needs an FAA that is still open. Both inputs change when the cursor moves or an
    // attendance is finished, so this method is called after either.
    btnFinalizar->setEnabled(!finalizado && !valor("COD").isEmpty());
    btnFinalizar->setToolTip(finalizado ? S("Atendimento já está finalizado.") : S("Gravar e finalizar atendimento."));
}

// Clears procedure, service and classification in every case, CBO and CID on request. The
// professional stays, and so does CodigoAlteracao, which the caller handles.
void TfrmDigit_ProcedFAA::LimpaCamposProcedimento(bool comCBO, bool comCID)
{
    if (comCBO) {
        edtCodCBO->clear();
        edtDescCBO->clear();
    }
    if (comCID) {
        edtCodCID->clear();
        edtDescCID->clear();
    }
    for (QLineEdit* e : {edtCodProced, edtNomeProced, edtCodServico, edtDescServico, edtCodClass, edtDescClass})
        e->clear();
}

void TfrmDigit_ProcedFAA::edtProcCodEnter() { edtProcCod->selectAll(); }

void TfrmDigit_ProcedFAA::edtProcCodExit()
{
    const QString cod = edtProcCod->text().trimmed();
    // An empty code or the one already shown means no move, which also makes a second call after a
    // successful change harmless.
    if (cod.isEmpty() || cod == valor("COD")) return;
    // Pending lines belong to the FAA still shown, so they are settled before the cursor moves. If
    // the save is refused, the field returns to that FAA's code.
    if (!SalvaPendencias(true)) {
        edtProcCod->setText(valor("COD"));
        return;
    }
    // The search covers the loaded list, so an FAA of another unit or older than the configured
    // number of days is refused, and the window goes to the last one.
    if (!cdsRecepcao->Active() || !cdsRecepcao->Locate(S("COD"), cod.toLongLong())) {
        TFuncaoGeral::Mensagem(S("Código de Recepção Inválido"));
        btnLastClick();
        return;
    }
    cdsRecepcaoAfterScroll();
}

void TfrmDigit_ProcedFAA::spbtnPesqFAAClick()
{
    auto* p = new TFrmPesquisaFaa(this);
    p->exec();
    // The chosen code is read before the window is deleted; an empty one means that nothing was
    // picked.
    const QString cod = p->CodigoFAA.trimmed();
    delete p;
    if (cod.isEmpty()) return;
    edtProcCod->setText(cod);
    // Switches the FAA the same way as a typed code. When the next line then moves the focus out
    // of edtProcCod, the Exit handler finds the code already current and does nothing.
    edtProcCodExit();
    edtCodServ->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- competence, date, patient

void TfrmDigit_ProcedFAA::mskCompetEnter()
{
    // Keeps the value that mskCompetExit restores when it refuses a new one.
    m_compEntrada = mskCompet->text();
    const QString faa = valor("COD");
    // An empty masked field still reads "/", so the separator is taken out before testing for
    // content.
    if (faa.isEmpty() || mskCompet->text().remove(QLatin1Char('/')).trimmed().size() > 0) return;
    const QDate data = cdsRecepcao->FieldByName(S("DATA"))->AsDate();
    if (!data.isValid()) return;
    mskCompet->setText(data.toString(S("MM/yyyy")));
    // The proposal becomes the value to fall back on; otherwise a refusal would bring back the
    // blank field.
    m_compEntrada = mskCompet->text();
    // The proposed competence is written to the FAA at once, as the number 202403 for March 2024,
    // and does not wait for the lines to be saved.
    TFuncaoConfig::ExecutaComando(S("update ATENDNOVO set COMP = ? where COD = ?"), true,
                                  {data.toString(S("yyyyMM")).toInt(), faa.toLongLong()});
}

void TfrmDigit_ProcedFAA::mskCompetExit()
{
    const QString t = mskCompet->text();
    const QString comp = t.size() == 7 ? t.mid(3, 4) + t.left(2) : QString();
    // A refused competence gives way to the one the field held when entered.
    const auto recusa = [this](const QString& texto, QWidget* foco) {
        mskCompet->setText(m_compEntrada);
        TFuncaoGeral::Mensagem(texto, foco);
    };
    // Checks run from cheap to costly: a complete value first, then the FAA date against the
    // competence, then the server date. The first failure restores the old value and ends the
    // check.
    if (comp.trimmed().size() != 6) {
        recusa(S("Digite uma competência"), mskCompet);
        return;
    }
    const QDate data = cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()
                           ? cdsRecepcao->FieldByName(S("DATA"))->AsDate()
                           : QDate();
    const QDate inicio = QDate::fromString(S("01") + comp, S("ddyyyyMM"));
    // Accepts an FAA date from the first day of the competence to the end of the following month.
    // For 202403 that is 01/03/2024 to 30/04/2024, since two months are added and one day is taken
    // off.
    if (data.isValid() && inicio.isValid() && (data < inicio || data > inicio.addMonths(2).addDays(-1))) {
        recusa(S("A Data ") + TFuncaoGeral::FormataData(data) + S(" está fora da competência."), dbedtData);
        return;
    }
    // The date comes from the database server, so a wrong clock on the workstation does not decide
    // which months exist.
    const QDate hoje = Conexao()->selectValue(S("select current_date from rdb$database")).toDate();
    // Both sides are yyyyMM text of the same length, so comparing them as text gives calendar
    // order: "202404" is greater than "202403".
    if (!valor("UNID").isEmpty() && comp > hoje.toString(S("yyyyMM"))) {
        recusa(S("Não existe essa competência, favor digitar uma competência do mês atual ou anterior"), mskCompet);
        return;
    }
    // The services on offer depend on the competence, so the lookup month is worked out again
    // after a valid change.
    recalculaCompetenciaServico();
}

void TfrmDigit_ProcedFAA::sbtCompetenciaClick()
{
    const QString unid = valor("UNID");
    if (unid.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Você deve escolhe primeiro uma Unidade"));
        return;
    }
    const QDate hoje = QDate::currentDate();
    const QString desde = hoje.addYears(-1).toString(S("yyyyMM"));
    // Offers the competences that FAAs of this unit have used since the same month last year,
    // newest first. The key comes back as 202403, while the list shows 03/2024.
    const QString escolhido = pesquisa(
        S("Competencia"), S("COMP"), S("COMPETENCIA"),
        S("select distinct a.COMP, substring(lpad(cast(a.COMP as varchar(6)), 6, '0') from 5 for 2) || '/' || "
          "substring(lpad(cast(a.COMP as varchar(6)), 6, '0') from 1 for 4) as COMPETENCIA from ATENDNOVO a "
          "where a.UNID = ? and a.COMP >= ? order by a.COMP desc"),
        {{"COMPETENCIA", "Competência", "C", 60}}, {unid.toLongLong(), desde.toInt()});
    // Covers a cancelled search as well, since an empty string is not six characters long.
    if (escolhido.size() != 6) return;
    mskCompet->setText(escolhido.mid(4, 2) + S("/") + escolhido.left(4));
    recalculaCompetenciaServico();
    // When the search was opened with F2, the focus leaves the competence field here and
    // mskCompetExit checks the chosen value.
    dbedtData->setFocus(Qt::OtherFocusReason);
}

void TfrmDigit_ProcedFAA::dbedtDataExit()
{
    const QDate data = cdsRecepcao->Active() && !cdsRecepcao->IsEmpty()
                           ? cdsRecepcao->FieldByName(S("DATA"))->AsDate()
                           : QDate();
    if (!data.isValid()) return;
    const QDate hoje = Conexao()->selectValue(S("select current_date from rdb$database")).toDate();
    // The date cannot be typed in this window, so these are warnings. Encerrada was set when the
    // FAA was shown, and a date up to one day ahead of the server passes without a message.
    if (Encerrada) {
        TFuncaoGeral::Mensagem(S("Competencia ja Encerrada. Nao pode ser Alterada."), btnNext);
    } else if (data > hoje.addDays(1)) {
        TFuncaoGeral::Mensagem(S("Data superior a Data atual."), btnNext);
    }
}

// Clears the patient fields before the lookup, so an unknown patient leaves them blank.
// btnMaisClick and SalvaPendencias take a blank name as an invalid patient.
void TfrmDigit_ProcedFAA::dbedtPacExit()
{
    edtNomePac->clear();
    edtNascim->clear();
    edtIdade->clear();
    edtSexo->clear();
    const QString pac = dbedtPac->text().trimmed();
    if (pac.isEmpty()) return;
    const auto l = Conexao()->select(
        S("select NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
        {pac.toLongLong()});
    if (l.isEmpty()) return;
    edtNomePac->setText(l[0][0].toString());
    edtSexo->setText(l[0][2].toString().trimmed());
    const QDate nasc = l[0][1].toDate();
    // Without a valid birth date the birth and age fields stay blank. SalvaPendencias then refuses
    // to save, and edtCodProcedExit leaves out the age limits.
    if (!nasc.isValid()) return;
    edtNascim->setText(TFuncaoGeral::FormataData(nasc));
    TFuncaoGeral::MostraIdade(edtIdade, nasc, QDate::currentDate());
    if (TFuncaoGeral::Idade(nasc) > 100) TFuncaoGeral::Mensagem(S("Paciente com mais de 100 anos"));
}

// ---------------------------------------------------------------- entry chain

bool TfrmDigit_ProcedFAA::profissionalUnico()
{
    const auto l = Conexao()->select(S("select u.FUNCIONARIO, f.NOME from USUARIOSFUNC u "
                                       "join FUNCIONARIOS f on f.COD = u.FUNCIONARIO where u.USUARIO = ?"),
                                     {dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0});
    // Exactly one linked professional is needed. With none or several the method changes nothing,
    // and the user picks one.
    if (l.size() != 1) return false;
    edtCodServ->setText(l[0][0].toString());
    edtNomeServ->setText(l[0][1].toString());
    return true;
}

void TfrmDigit_ProcedFAA::edtCodServEnter()
{
    m_profEntrada = edtCodServ->text();
    // When the user is linked to a single professional, the code is filled in and locked, and the
    // focus goes on to the CBO. The remembered value is updated before the focus moves, so the
    // Exit handler does not take the filled code for a change and clear the fields after it.
    if (edtCodServ->text().trimmed().isEmpty() && profissionalUnico()) {
        edtCodServ->setReadOnly(true);
        m_profEntrada = edtCodServ->text();
        edtCodCBO->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmDigit_ProcedFAA::edtCodServExit()
{
    // Pressing the close button must not be met by a validation message.
    if (QApplication::focusWidget() == btnFechar) return;
    if (valor("COD").isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código de Recepção Inválido"));
        return;
    }
    // While a stored line is being changed, the values loaded from it stay. For a new line,
    // another professional invalidates the CBO and the procedure; the CID is kept.
    if (CodigoAlteracao == 0) {
        edtNomeServ->clear();
        if (edtCodServ->text() != m_profEntrada) LimpaCamposProcedimento(true, false);
    }
    if (edtCodServ->text().trimmed().isEmpty()) return;
    if (!TFuncaoLocal::ValidaProfissional(edtCodServ, edtNomeServ, edtCodCBO, UnidadesPesquisa, valor("UNID"), true)) {
        // A locked code comes from the user's own link and is not erased here; the name and the
        // dependent fields are cleared all the same.
        if (!edtCodServ->isReadOnly()) edtCodServ->clear();
        m_profEntrada.clear();
        edtNomeServ->clear();
        LimpaCamposProcedimento(true, false);
        return;
    }
    m_profEntrada = edtCodServ->text();
    // ValidaProfissional is given the CBO field too, and a CBO set by code raises no focus event,
    // so its check and description are run from here.
    edtCodCBOExit();
}

void TfrmDigit_ProcedFAA::edtCodCBOEnter()
{
    m_cboEntrada = edtCodCBO->text();
    const QString prof = edtCodServ->text().trimmed();
    if (prof.isEmpty() || valor("UNID").isEmpty()) return;
    const QVariantList unidades = codigos(UnidadesPesquisa);
    QStringList marcas;
    for (int i = 0; i < unidades.size(); ++i) marcas << S("?");
    // The professional comes before the units, in the order of the markers in the statement.
    QVariantList p{prof.toLongLong()};
    p << unidades;
    const auto l = Conexao()->select(S("select distinct CBO from FUNCESP where CODFUNC = ? and ATIVO = 'S' and UNID in (")
                                         + (marcas.isEmpty() ? S("null") : marcas.join(QLatin1Char(','))) + S(")"),
                                     p);
    // A professional with one active CBO in the permitted units has it filled in and the focus
    // skips on to the procedure. edtCodCBOExit runs first and compares with the value held on
    // entry, so a changed CBO still clears the old procedure.
    if (l.size() == 1) {
        edtCodCBO->setText(l[0][0].toString());
        edtCodCBOExit();
        m_cboEntrada = edtCodCBO->text();
        edtCodProced->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool tem = false;
    // With several CBOs, the one in the field stays if it belongs to the professional; otherwise
    // the field is emptied and the user has to choose.
    for (const auto& r : l) tem = tem || r[0].toString().trimmed() == edtCodCBO->text().trimmed();
    if (!tem) {
        edtCodCBO->clear();
        edtDescCBO->clear();
    }
    m_cboEntrada = edtCodCBO->text();
}

void TfrmDigit_ProcedFAA::edtCodCBOExit()
{
    // For a new line, a changed CBO clears procedure, service and classification, as they were
    // chosen under the old one. During a change to a stored line the loaded values stay.
    if (CodigoAlteracao == 0) {
        edtDescCBO->clear();
        if (edtCodCBO->text() != m_cboEntrada) LimpaCamposProcedimento(false, false);
    }
    const QString prof = edtCodServ->text().trimmed(), cbo = edtCodCBO->text().trimmed();
    m_cboEntrada = edtCodCBO->text();
    if (prof.isEmpty() || cbo.isEmpty()) return;
    const auto l = Conexao()->select(S("select DESCRICAO, ATIVO from CBO where CODIGO = ?"), {cbo});
    // An unknown code raises no message here; on a new line its description stays blank, and
    // btnMaisClick refuses a blank description.
    if (l.isEmpty()) return;
    if (l[0][1].toString().trimmed() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(S("C.B.O. inativo. Não será aceito"));
        edtCodCBO->clear();
        edtDescCBO->clear();
        m_cboEntrada.clear();
        return;
    }
    edtDescCBO->setText(l[0][0].toString());
    // This is a warning: the CBO stays in the field. The count looks at the link itself, whatever
    // its unit or status.
    if (Conexao()->selectValue(S("select count(*) from FUNCESP where CODFUNC = ? and CBO = ?"), {prof.toLongLong(), cbo})
            .toInt()
        == 0)
        TFuncaoGeral::Mensagem(S("Este C.B.O. não pertence a este funcionário."));
}

void TfrmDigit_ProcedFAA::edtCodProcedEnter()
{
    // Back after a refusal: the refused proposal is not made again.
    if (m_procedRecusado) {
        // The flag holds for one entry into the field, so the next visit proposes a procedure
        // again.
        m_procedRecusado = false;
        return;
    }
    const QString prof = edtCodServ->text().trimmed(), cbo = edtCodCBO->text().trimmed();
    // A line under change keeps its own procedure, and without professional and CBO there is
    // nothing to look up.
    if (prof.isEmpty() || cbo.isEmpty() || CodigoAlteracao != 0) return;
    edtCodProced->clear();
    edtNomeProced->clear();
    const QVariantList unidades = codigos(UnidadesPesquisa);
    QStringList marcas;
    for (int i = 0; i < unidades.size(); ++i) marcas << S("?");
    QVariantList p{prof.toLongLong(), cbo};
    p << unidades;
    const auto l = Conexao()->select(S("select PROCED, AUTOM from FUNCPROCED where MED = ? and CBO = ? and UNID in (")
                                         + (marcas.isEmpty() ? S("null") : marcas.join(QLatin1Char(',')))
                                         + S(") order by COD"),
                                     p);
    QString proposta;
    // A single linked procedure is proposed whatever its AUTOM value. Among several, the first one
    // by COD marked "N" wins: rows marked S, N, N propose the second. If none is marked "N", the
    // field stays empty.
    if (l.size() == 1) proposta = l[0][0].toString();
    else
        for (const auto& r : l)
            if (proposta.isEmpty() && r[1].toString().trimmed() == QLatin1String("N")) proposta = r[0].toString();
    edtCodProced->setText(proposta.trimmed());
    // The proposal is selected, also after the click that brought the focus:
    // a code typed over it replaces it instead of being appended to it.
    edtCodProced->selectAll();
    // Queued, so it runs after the mouse press has been handled, which would otherwise place the
    // cursor and drop the selection. QPointer covers the case that the field is gone by then, and
    // the focus test the case that the user has moved on.
    QMetaObject::invokeMethod(
        edtCodProced, [e = QPointer<QLineEdit>(edtCodProced)] { if (e && e->hasFocus()) e->selectAll(); }, Qt::QueuedConnection);
}

// Services and classifications are linked to a procedure, so codes picked for the previous one no
// longer apply.
void TfrmDigit_ProcedFAA::edtCodProcedChange()
{
    edtCodServico->clear();
    edtCodClass->clear();
}

// Returns name, age check flag, minimum and maximum age of an active procedure that the instrument
// join accepts, or an empty list. edtCodProcedExit and btnMaisClick both use it, so leaving the
// field and adding the line follow the same rule.
QVariantList TfrmDigit_ProcedFAA::procedimentoIndividual(const QString& proced) const
{
    if (proced.trimmed().isEmpty()) return {};
    // The instrument join reads the Registros_APAC_AIH flag itself.
    const auto l = Conexao()->select(S("select first 1 p.NOME, p.VALIDA_IDADE, p.IDADE_MIN, p.IDADE_MAX from PROCEDNOVO p ")
                                         + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, true)
                                         + S(" where p.CODIGO = ? and p.ATIVO = 'S'"),
                                     {proced.trimmed()});
    return l.isEmpty() ? QVariantList() : l[0];
}

// Returns true when the procedure was accepted, which spbtnPesqProcedClick uses to decide whether
// to move on. The name is cleared first, so a refused code leaves no name behind for btnMaisClick
// to accept.
bool TfrmDigit_ProcedFAA::edtCodProcedExit()
{
    const QString proced = edtCodProced->text().trimmed();
    edtNomeProced->clear();
    if (proced.isEmpty()) return false;
    const QVariantList p = procedimentoIndividual(proced);
    const QVector<QVariantList> l = p.isEmpty() ? QVector<QVariantList>() : QVector<QVariantList>{p};
    if (l.isEmpty()) {
        edtCodProced->clear();
        // Set before the focus goes back to the field; otherwise edtCodProcedEnter would put the
        // same refused proposal in again.
        m_procedRecusado = true;
        TFuncaoGeral::Mensagem(S("Esse procedimento é de registro consolidado ou está inativo."), edtCodProced);
        return false;
    }
    edtNomeProced->setText(l[0][0].toString());
    if (!TFuncaoLocal::ValidaCBOProcedimento(edtCodCBO->text().trimmed(), proced, QString(), false)) {
        edtCodProced->clear();
        edtNomeProced->clear();
        m_procedRecusado = true;
        edtCodProced->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QDate nasc = QDate::fromString(edtNascim->text(), S("dd/MM/yyyy"));
    // Age limits apply when the procedure asks for them and the birth date is known. Both limits
    // are inclusive and a null one is not tested: with a minimum of 12, age 11 gives a message and
    // age 12 does not. The procedure is accepted either way.
    if (l[0][1].toString().trimmed() == QLatin1String("S") && nasc.isValid()) {
        const int idade = TFuncaoGeral::Idade(nasc);
        if (!l[0][2].isNull() && idade < l[0][2].toInt())
            TFuncaoGeral::Mensagem(S("Idade ") + QString::number(idade) + S(" menor que ") + l[0][2].toString());
        else if (!l[0][3].isNull() && idade > l[0][3].toInt())
            TFuncaoGeral::Mensagem(S("Idade ") + QString::number(idade) + S(" maior que ") + l[0][3].toString());
    }
    TFuncaoLocal::VerificaComplexidade(valor("UNID").toInt(), proced);
    return true;
}

void TfrmDigit_ProcedFAA::edtCodServicoEnter()
{
    const QString proced = edtCodProced->text().trimmed();
    // During a change to a stored line the loaded service stays; for a new line it is proposed
    // afresh on each visit.
    if (proced.isEmpty() || CodigoAlteracao != 0) return;
    for (QLineEdit* e : {edtCodServico, edtDescServico, edtCodClass, edtDescClass}) e->clear();
    const auto l = Conexao()->select(
        S("select distinct ps.ID_SERVICO from PROCEDNOVO_SERV_CLAS ps join SERVICO s on s.ID = ps.ID_SERVICO "
          "where ps.ID_PROCEDNOVO = ? and ps.COMPETENCIA = ? and s.ATIVO = 'S' order by ps.ID_SERVICO"),
        {proced, CompetenciaServico.toInt()});
    // A single active service for the procedure is filled in and the focus moves on.
    // edtCodClassEnter does the same for a single classification, so a procedure with one of each
    // takes the user straight to the CID. With none or several the field waits for input.
    if (l.size() == 1) {
        edtCodServico->setText(l[0][0].toString().trimmed());
        edtCodServicoExit();
        edtCodClass->setFocus(Qt::OtherFocusReason);
    } else {
        edtCodServico->selectAll();
    }
}

void TfrmDigit_ProcedFAA::edtCodServicoExit()
{
    const QString s = edtCodServico->text().trimmed();
    // Looks up the description and nothing more: an unknown service code stays in the field with a
    // blank description beside it.
    edtDescServico->setText(
        s.isEmpty() ? QString()
                    : Conexao()->selectValue(S("select DESCRICAO from SERVICO where ID = ?"), {s}).toString());
}

void TfrmDigit_ProcedFAA::edtCodClassEnter()
{
    const QString servico = edtCodServico->text().trimmed();
    if (servico.isEmpty() || CodigoAlteracao != 0) return;
    edtCodClass->clear();
    edtDescClass->clear();
    // Needs both the procedure and the service, under the same competence that was used to propose
    // the service.
    const auto l = Conexao()->select(
        S("select distinct ps.ID_CLASSIFICACAO from PROCEDNOVO_SERV_CLAS ps join SERVICO_CLASSIFICACAO sc "
          "on sc.ID_SERVICO = ps.ID_SERVICO and sc.ID_CLASSIFICACAO = ps.ID_CLASSIFICACAO "
          "where ps.ID_PROCEDNOVO = ? and ps.ID_SERVICO = ? and ps.COMPETENCIA = ?"),
        {edtCodProced->text().trimmed(), servico, CompetenciaServico.toInt()});
    if (l.size() == 1) {
        edtCodClass->setText(l[0][0].toString().trimmed());
        edtCodClassExit();
        edtCodCID->setFocus(Qt::OtherFocusReason);
    } else {
        edtCodClass->selectAll();
    }
}

void TfrmDigit_ProcedFAA::edtCodClassExit()
{
    const QString s = edtCodServico->text().trimmed(), c = edtCodClass->text().trimmed();
    // A classification is identified together with its service, so with either code missing there
    // is no description to show.
    edtDescClass->setText(s.isEmpty() || c.isEmpty()
                              ? QString()
                              : Conexao()
                                    ->selectValue(S("select DESCRICAO from SERVICO_CLASSIFICACAO where ID_SERVICO = ? "
                                                    "and ID_CLASSIFICACAO = ?"),
                                                  {s, c})
                                    .toString());
}

void TfrmDigit_ProcedFAA::edtCodCIDExit()
{
    const QString cid = edtCodCID->text().trimmed();
    edtDescCID->setText(
        cid.isEmpty() ? QString() : Conexao()->selectValue(S("select DESCR from CID10 where COD = ?"), {cid}).toString());
}

// ---------------------------------------------------------------- lookups

void TfrmDigit_ProcedFAA::spbtnPesqServClick()
{
    const QString profissionais = dmConexao ? numeros(dmConexao->ProfissionaisPermitidos) : QString();
    QString sql = S("select distinct m.Cod, m.Nome, e.CBO, m.CNS, a.Nome as Atividade from FUNCIONARIOS m "
                    "join FUNCESP e on e.CODFUNC = m.COD left join ATIVIDADESP a on a.COD = e.CODESP "
                    "where m.ATIVO = 'S' and e.ATIVO = 'S' and e.UNID in (%1)")
                      .arg(numeros(UnidadesPesquisa));
    // The restriction is added when the list holds at least one code. Added regardless, an empty
    // list would turn into "in (0)" and hide nearly everyone.
    if (dmConexao && !codigos(dmConexao->ProfissionaisPermitidos).isEmpty())
        sql += S(" and m.COD in (%1)").arg(profissionais);
    const QString escolhido =
        pesquisa(S("Servidor"), S("Cod"), S("Nome"), sql + S(" order by m.Nome"),
                 {{"Cod", "Código", "C", 45}, {"Nome", "Nome do Servidor", "E", 180}, {"CBO", "CBO", "C", 45},
                  {"CNS", "CNS Servidor", "E", 100}},
                 {}, S("Atividade"));
    // A locked professional cannot be replaced; the search then serves for looking up only.
    if (escolhido.isEmpty() || edtCodServ->isReadOnly()) return;
    edtCodServ->setText(escolhido);
    // Validates the choice before the focus moves. If the field held the focus, its Exit handler
    // runs again but finds the code unchanged and clears nothing.
    edtCodServExit();
    edtCodCBO->setFocus(Qt::OtherFocusReason);
}

void TfrmDigit_ProcedFAA::spbtnPesqCBOClick()
{
    // The name is tested rather than the code, because it shows that the code was resolved.
    if (edtNomeServ->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Servidor não selecionado."));
        return;
    }
    const QString escolhido = pesquisa(
        S("CBO"), S("Codigo"), S("Descricao"),
        S("select distinct c.Codigo, c.Descricao from FUNCESP e join CBO c on c.CODIGO = e.CBO where e.CODFUNC = ? "
          "and e.ATIVO = 'S' and coalesce(c.ATIVO, 'S') = 'S' and e.UNID in (%1) order by c.Descricao")
            .arg(numeros(UnidadesPesquisa)),
        {{"Codigo", "Código", "C", 60}, {"Descricao", "Descrição do CBO", "E", 310}},
        {edtCodServ->text().trimmed().toLongLong()});
    if (escolhido.isEmpty()) return;
    edtCodCBO->setText(escolhido);
    edtCodCBOExit();
    edtCodProced->setFocus(Qt::OtherFocusReason);
}

void TfrmDigit_ProcedFAA::spbtnPesqProcedClick()
{
    // "N" or a blank value restricts the search to procedures that fit the CBO, which therefore
    // has to be filled in first. With "S" all active procedures are listed.
    const bool cruza = flag("CruzaBPA_CBO", "N") == QLatin1String("N");
    const QString cbo = edtCodCBO->text().trimmed();
    if (cruza && cbo.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Informe primeiro o código do C.B.O."));
        return;
    }
    const QString escolhido = pesquisa(
        cruza ? S("Procedimentos do CBO ") + cbo : S("Procedimentos"), S("Codigo"), S("Nome"),
        SqlPesquisaProcedimentos(cruza, cbo),
        {{"Codigo", "Código", "C", 80}, {"Nome", "Descrição do Procedimento", "E", 450},
         {"Registro", "Registro", "E", 150}, {"Complex", "Complexidade", "E", 170}},
        cruza ? QVariantList{cbo} : QVariantList{});
    if (escolhido.isEmpty()) return;
    edtCodProced->setText(escolhido);
    // setText does not raise textEdited, so the service and classification of the previous
    // procedure are dropped by hand.
    edtCodProcedChange();
    if (edtCodProcedExit()) edtCodServico->setFocus(Qt::OtherFocusReason);
}

void TfrmDigit_ProcedFAA::spbtnPesqServicoClick()
{
    const QString proced = edtCodProced->text().trimmed();
    if (proced.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Procedimento não selecionado."));
        return;
    }
    // Uses the same conditions as edtCodServicoEnter, so the list offers what the automatic
    // proposal would consider.
    const QString escolhido = pesquisa(
        S("Serviços"), S("ID_SERVICO"), S("DESCRICAO"),
        S("select distinct ps.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS ps join SERVICO s on s.ID = "
          "ps.ID_SERVICO where ps.ID_PROCEDNOVO = ? and ps.COMPETENCIA = ? and s.ATIVO = 'S' order by ps.ID_SERVICO"),
        {{"ID_SERVICO", "Código", "C", 80}, {"DESCRICAO", "Descrição do Serviço", "E", 580}},
        {proced, CompetenciaServico.toInt()});
    if (escolhido.isEmpty()) return;
    edtCodServico->setText(escolhido.trimmed());
    edtCodServicoExit();
    edtCodClass->setFocus(Qt::OtherFocusReason);
}

void TfrmDigit_ProcedFAA::spbtnPesqClassClick()
{
    const QString servico = edtCodServico->text().trimmed();
    if (servico.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Serviço não selecionado."));
        return;
    }
    const QString escolhido = pesquisa(
        S("Classificação"), S("ID_CLASSIFICACAO"), S("DESCRICAO"),
        S("select distinct ps.ID_CLASSIFICACAO, sc.DESCRICAO from PROCEDNOVO_SERV_CLAS ps join SERVICO_CLASSIFICACAO sc "
          "on sc.ID_SERVICO = ps.ID_SERVICO and sc.ID_CLASSIFICACAO = ps.ID_CLASSIFICACAO where ps.ID_PROCEDNOVO = ? "
          "and ps.ID_SERVICO = ? and ps.COMPETENCIA = ?"),
        {{"ID_CLASSIFICACAO", "Código", "C", 80}, {"DESCRICAO", "Descrição da Classificação", "E", 580}},
        {edtCodProced->text().trimmed(), servico, CompetenciaServico.toInt()});
    if (escolhido.isEmpty()) return;
    edtCodClass->setText(escolhido.trimmed());
    edtCodClassExit();
    edtCodCID->setFocus(Qt::OtherFocusReason);
}

void TfrmDigit_ProcedFAA::spbtnPesqCID2Click()
{
    const QString proced = edtCodProced->text().trimmed();
    if (proced.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código do procedimento inválido"));
        return;
    }
    // As with the CBO, "N" or blank turns the restriction on. Here a procedure without linked CIDs
    // gives an empty list, unlike the procedure search, which lets unlinked procedures through.
    const bool cruza = flag("CruzaBPA_CID", "N") == QLatin1String("N");
    const QString sql = cruza ? S("select c.Cod, c.Descr from CID10 c where exists (select 1 from PROCEDNOVO_CID pc "
                                  "where pc.PROCED_COD = ? and pc.COD_CID = c.COD) order by c.Descr")
                              : S("select c.Cod, c.Descr from CID10 c order by c.Descr");
    const QString escolhido = pesquisa(S("CID"), S("Cod"), S("Descr"), sql,
                                       {{"Cod", "Código", "C", 60}, {"Descr", "Descrição do CID", "E", 300}},
                                       cruza ? QVariantList{proced} : QVariantList{});
    if (escolhido.isEmpty()) return;
    edtCodCID->setText(escolhido);
    edtCodCIDExit();
    btnMais->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the lines

QString TfrmDigit_ProcedFAA::Status(int linha) const
{
    // Rows are numbered from 0. A row outside the dataset gets the neutral three blanks, which the
    // filter treats as visible.
    if (!cdsProced->Active() || linha < 0 || linha >= cdsProced->RecordCount()) return S("   ");
    // The pending state is looked at first, so an inserted or modified row reports "Ins" or "Alt",
    // and "Ret" applies to rows that are otherwise unchanged.
    switch (cdsProced->RowStatus(linha)) {
    case TUpdateStatus::usInserted: return S("Ins");
    case TUpdateStatus::usModified: return S("Alt");
    default: break;
    }
    // Taken-back lines are remembered by CODIGO and not by row number, because row numbers shift
    // when a line is deleted.
    const int i = cdsProced->FieldByName(S("CODIGO"))->Index();
    return m_retirados.contains(cdsProced->RowValue(linha, i).toLongLong()) ? S("Ret") : S("   ");
}

// Counts after filtering, so a line taken back into the fields is left out, though cdsProced still
// holds it.
int TfrmDigit_ProcedFAA::LinhasVisiveis() const { return m_filtro->rowCount(); }

// Selects a dataset row in the grid. A hidden row has no index in the filter, and the selection
// then stays where it is.
void TfrmDigit_ProcedFAA::posiciona(int linha)
{
    const QModelIndex i = m_filtro->mapFromSource(m_modelo->index(linha, 0));
    if (i.isValid()) grdDigProc->setCurrentIndex(i);
}

// Checks the entry fields and turns them into a line of cdsProced, either new or in place of the
// stored line being changed. The line stays in memory until SalvaPendencias writes it.
void TfrmDigit_ProcedFAA::btnMaisClick()
{
    if (!cdsProced->Active() || valor("COD").isEmpty()) return;
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Paciente inválido."));
        return;
    }
    // The names are tested instead of the codes, since a blank name means that the code was not
    // resolved.
    if (edtNomeServ->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Funcionário inválido"), edtCodServ);
        return;
    }
    if (edtDescCBO->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("C.B.O. inválido"), edtCodCBO);
        return;
    }
    if (edtNomeProced->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Procedimento inválido"), edtCodProced);
        return;
    }
    const QString prof = edtCodServ->text().trimmed(), cbo = edtCodCBO->text().trimmed(),
                  proced = edtCodProced->text().trimmed(), cid = edtCodCID->text().trimmed();
    // The code added is checked by the entry's own rule, whatever the name
    // beside it still shows.
    const QVariantList individual = procedimentoIndividual(proced);
    if (individual.isEmpty()) {
        edtNomeProced->clear();
        TFuncaoGeral::Mensagem(S("Esse procedimento é de registro consolidado ou está inativo."), edtCodProced);
        return;
    }
    // Takes the name from the row just read, so the stored line shows the name that belongs to its
    // code.
    edtNomeProced->setText(individual.value(0).toString());
    const QDate data = cdsRecepcao->FieldByName(S("DATA"))->AsDate();
    if (!TFuncaoLocal::ValidaProcedimento(valor("PAC"), edtNascim->text(), edtSexo->text(), prof,
                                          TFuncaoGeral::FormataData(data), proced, cbo, cid))
        return;
    // A shown line of the same professional, CBO and procedure.
    const int iFunc = cdsProced->FieldByName(S("FUNC"))->Index(), iCbo = cdsProced->FieldByName(S("CODCBO"))->Index(),
              iProc = cdsProced->FieldByName(S("CODPROCED"))->Index(),
              iCod = cdsProced->FieldByName(S("CODIGO"))->Index();
    // Lines marked "Ret" are skipped, so a stored line under change is not reported as a repeat of
    // itself. CID, service and classification do not count in the comparison.
    bool repetido = false;
    for (int i = 0; i < cdsProced->RecordCount() && !repetido; ++i)
        repetido = Status(i) != QLatin1String("Ret") && cdsProced->RowValue(i, iFunc).toString() == prof
                   && cdsProced->RowValue(i, iCbo).toString().trimmed() == cbo
                   && cdsProced->RowValue(i, iProc).toString().trimmed() == proced;
    if (repetido && !pergunta(S("Aviso"), S("Procedimento já alocado. Deseja continuar?"))) {
        edtCodServ->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The line under change is written back in place; a line added since the
    // last save and taken back is no longer there and is added again.
    int linha = -1;
    // The row is looked up again by its code, since adding or deleting lines in the meantime may
    // have moved it.
    if (CodigoAlteracao != 0)
        for (int i = 0; i < cdsProced->RecordCount(); ++i)
            if (cdsProced->RowValue(i, iCod).toLongLong() == CodigoAlteracao) linha = i;
    if (linha >= 0) {
        cdsProced->SetRecNo(linha + 1);
        cdsProced->Edit();
        // Has to happen before Post: AfterPost refreshes the filter, which then shows the line
        // again.
        m_retirados.remove(CodigoAlteracao);
    } else {
        cdsProced->Append();
        // The key is drawn when the line is added and not when it is saved, so the line can
        // already be identified by CODIGO while it is pending.
        cdsProced->SetValue(S("CODIGO"), TFuncaoGeral::ValorGenerator(S("ATPROCEDNOVO"), true));
    }
    const QString servico = edtCodServico->text().trimmed(), classificacao = edtCodClass->text().trimmed();
    cdsProced->SetValue(S("CODAT"), valor("COD").toLongLong());
    cdsProced->SetValue(S("FUNC"), prof.toLongLong());
    cdsProced->SetValue(S("CODCBO"), cbo);
    cdsProced->SetValue(S("CODPROCED"), proced);
    // The joined names are filled in by hand for the grid, as the query that supplies them runs
    // again in abreLinhas.
    cdsProced->SetValue(S("NOME"), edtNomeProced->text());
    cdsProced->SetValue(S("DESCR_CBO"), edtDescCBO->text());
    cdsProced->SetValue(S("NOMEMED"), edtNomeServ->text());
    cdsProced->SetValue(S("DESCR"), edtDescCID->text());
    cdsProced->SetValue(S("DESCR_SERVICO"), edtDescServico->text());
    cdsProced->SetValue(S("DESCR_CLASS"), edtDescClass->text());
    cdsProced->SetValue(S("EXC"), 0);
    cdsProced->SetValue(S("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    cdsProced->SetValue(S("ID_SERVICO"), servico);
    cdsProced->SetValue(S("ID_CLASSIFICACAO"), classificacao);
    // A missing CID is stored as null and not as empty text.
    cdsProced->SetValue(S("CID10"), cid.isEmpty() ? QVariant() : QVariant(cid));
    cdsProced->Post();
    // Ends the change, so the Enter handlers go back to proposing values. Professional and CBO
    // stay in place for the next line of the same person.
    CodigoAlteracao = 0;
    LimpaCamposProcedimento(false, true);
    edtCodServ->setFocus(Qt::OtherFocusReason);
}

// Takes a line back into the entry fields for changing; btnMaisClick puts it into the dataset
// again.
void TfrmDigit_ProcedFAA::grdDigProcDblClick()
{
    if (!cdsProced->Active() || LinhasVisiveis() == 0) return;
    // A procedure name in the entry means that a line is already being worked on, and loading
    // another would overwrite it.
    if (!edtNomeProced->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Já existe um Procedimento em alteração"));
        return;
    }
    const QModelIndex i = grdDigProc->currentIndex();
    // Without a current cell the first visible line is used. Either way the grid row is mapped to
    // its dataset row.
    const int linha = i.isValid() ? m_filtro->mapToSource(i).row() : m_filtro->mapToSource(m_filtro->index(0, 0)).row();
    if (linha < 0) return;
    cdsProced->SetRecNo(linha + 1);
    const auto v = [this](const char* c) { return cdsProced->FieldByName(QLatin1String(c))->AsString().trimmed(); };
    // A non-zero code tells the Enter and Exit handlers to keep the loaded values instead of
    // clearing them or proposing others.
    CodigoAlteracao = v("CODIGO").toLongLong();
    edtCodServ->setText(v("FUNC"));
    edtNomeServ->setText(v("NOMEMED"));
    edtCodCBO->setText(v("CODCBO"));
    edtDescCBO->setText(v("DESCR_CBO"));
    edtCodProced->setText(v("CODPROCED"));
    edtNomeProced->setText(v("NOME"));
    edtCodServico->setText(v("ID_SERVICO"));
    edtDescServico->setText(v("DESCR_SERVICO"));
    edtCodClass->setText(v("ID_CLASSIFICACAO"));
    edtDescClass->setText(v("DESCR_CLASS"));
    edtCodCID->setText(v("CID10"));
    edtDescCID->setText(v("DESCR"));
    // The loaded codes count as the values held on entry, so passing through the fields is not
    // taken for a change.
    m_profEntrada = edtCodServ->text();
    m_cboEntrada = edtCodCBO->text();
    // An inserted line is not in the database yet, so it can be removed and added again later. A
    // stored one is just hidden: deleting it would count as a pending deletion and remove it on
    // the next save, even if the user gave up the change. The fields were filled beforehand
    // because the row may be gone after this.
    if (cdsProced->UpdateStatus() == TUpdateStatus::usInserted) cdsProced->Delete();
    else m_retirados.insert(CodigoAlteracao);
    static_cast<TFiltroLinhas*>(m_filtro)->Atualiza();
}

void TfrmDigit_ProcedFAA::btnMenosClick()
{
    if (!cdsProced->Active() || LinhasVisiveis() == 0) return;
    // The deletion of a stored line is pending until the next save, so answering No to the later
    // question about saving brings the line back.
    if (!pergunta(S("Aviso"), S("Deseja deletar este item?"))) return;
    const QModelIndex i = grdDigProc->currentIndex();
    const int linha = i.isValid() ? m_filtro->mapToSource(i).row() : m_filtro->mapToSource(m_filtro->index(0, 0)).row();
    if (linha < 0) return;
    // The dataset cursor is set explicitly, because Delete acts on the current record and the
    // first visible line may have been chosen without a selection.
    cdsProced->SetRecNo(linha + 1);
    cdsProced->Delete();
    static_cast<TFiltroLinhas*>(m_filtro)->Atualiza();
}

// ---------------------------------------------------------------- save

bool TfrmDigit_ProcedFAA::SalvaPendencias(bool Pergunta)
{
    // True tells the caller that it may go on: nothing was pending, the changes were dropped or
    // they were saved. False means that the FAA must stay on screen.
    if (!cdsProced->Active() || cdsProced->ChangeCount() == 0) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), S("Deseja salvar o registro?"), mbYes | mbNo,
                            mbNo)
               != mbYes) {
        // Answering No drops the changes and reads the stored lines again, which also ends a
        // change in progress.
        cdsProced->CancelUpdates();
        abreLinhas();
        return true;
    }
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Paciente inválido."));
        return false;
    }
    const QString t = mskCompet->text();
    // "03/2024" is read as 01/03/2024; an incomplete or impossible month gives an invalid date and
    // stops the save.
    const QDate inicio = QDate::fromString(S("01/") + t, S("dd/MM/yyyy"));
    if (!inicio.isValid()) {
        TFuncaoGeral::Mensagem(S("Competência inválida."));
        return false;
    }
    // Asked again for the competence now in the field, because Encerrada reflects the one shown
    // when the FAA was opened.
    if (TFuncaoLocal::CompetenciaBPAEncerrada(valor("UNID"), inicio.toString(S("yyyyMM")), true)) return false;
    if (edtNascim->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Data de Nascimento do Paciente não cadastrada, impossivel salvar."));
        return false;
    }
    const QString faa = valor("COD");
    try {
        // A result other than 0 means that the save did not go through; returning here skips both
        // the success message and the reload.
        if (LogarDataSet(cdsProced, S("AtProcedNovo"), S("|Codigo"), S("D")) != 0) return false;
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(S("Contate o Suporte"));
        RegistraErro(S("Digitação de procedimentos"), &e);
        return false;
    }
    TFuncaoGeral::Mensagem(S("Procedimentos da FAA [") + faa + S("] gravados com sucesso."));
    // Reads the lines back, so the names come from the tables and no changes remain pending.
    abreLinhas();
    return true;
}

// Moves to the first, previous or next FAA for F, P or N, and to the last one for any other
// letter.
void TfrmDigit_ProcedFAA::avanca(const QString& letra)
{
    if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
    if (!SalvaPendencias(true)) return;   // the unsaved lines stay with their FAA
    if (letra == QLatin1String("F")) cdsRecepcao->First();
    else if (letra == QLatin1String("P")) cdsRecepcao->Prior();
    else if (letra == QLatin1String("N")) cdsRecepcao->Next();
    else cdsRecepcao->Last();
    // Refreshes the window even if the cursor did not move, for instance on Next at the last FAA.
    cdsRecepcaoAfterScroll();
}

void TfrmDigit_ProcedFAA::btnGravarClick()
{
    // Saves without asking, as the button itself is the confirmation. Moving on afterwards goes
    // through avanca, whose own question does not come up because nothing is pending any more.
    const bool ok = SalvaPendencias(false);
    if (ok) edtProcCod->setFocus(Qt::OtherFocusReason);
    // A refused save stays on its FAA with the lines typed.
    if (ok && cdsRecepcao->RecNo() < cdsRecepcao->RecordCount() && flag("Avanca_DigProc", "N") == QLatin1String("S"))
        avanca(S("N"));
    edtProcCod->selectAll();
}

bool TfrmDigit_ProcedFAA::pFinalizarAtendimento()
{
    if (valor("COD").isEmpty()) return false;
    if (!pergunta(TdmGeral::TituloSistema(),
                  S("Deseja gravar e finalizar o atendimento? Esta operação não poderá ser desfeita.")))
        return false;
    // The lines go first: if they cannot be saved, the attendance stays open and can still be
    // corrected.
    if (!SalvaPendencias(false)) return false;
    TFuncaoConfig::ExecutaComando(S("update ATENDNOVO set FINALIZADO = 'S' where COD = ?"), true,
                                  {valor("COD").toLongLong()});
    // Repeats the stored change in the loaded list, so the button state is right without reading
    // the list again. Merging the change log keeps it from counting as a pending update.
    cdsRecepcao->Edit();
    cdsRecepcao->FieldByName(S("FINALIZADO"))->SetValue(S("S"));
    cdsRecepcao->Post();
    cdsRecepcao->MergeChangeLog();
    AtualizaBotaoFinalizar();
    edtProcCod->setFocus(Qt::OtherFocusReason);
    return true;
}

void TfrmDigit_ProcedFAA::btnFinalizarClick()
{
    // Moves on when the attendance was finished, a further FAA follows and the setting asks for
    // it. On record 12 of 12 the window stays where it is.
    if (pFinalizarAtendimento() && cdsRecepcao->RecNo() < cdsRecepcao->RecordCount()
        && flag("Avanca_DigProc", "N") == QLatin1String("S"))
        avanca(S("N"));
    edtProcCod->selectAll();
}

// Deletes all stored procedure lines of the FAA; the FAA itself stays in ATENDNOVO.
void TfrmDigit_ProcedFAA::btnExcluiClick()
{
    const QString faa = valor("COD");
    // The code field is blank after a deletion, so a second press ends here with a message.
    if (faa.isEmpty() || edtProcCod->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Nenhuma FAA selecionada"));
        return;
    }
    if (!pergunta(TdmGeral::TituloSistema(), S("Deseja realmente excluir o registro?"))) return;
    const QString t = mskCompet->text();
    // Uses the competence on screen when it is complete, otherwise the one held by the FAA.
    const QString comp = t.size() == 7 ? t.mid(3, 4) + t.left(2) : valor("COMP");
    if (TFuncaoLocal::CompetenciaBPAEncerrada(valor("UNID"), comp, true)) return;
    // Without stored lines there is nothing to delete, and returning before the reload leaves
    // typed but unsaved lines in place.
    if (Conexao()->selectValue(S("select count(*) from ATPROCEDNOVO where CODAT = ?"), {faa.toLongLong()}).toInt() == 0)
        return;
    // The stored lines go, each with its audit, written once the deletion committed.
    abreLinhas();
    TAuditoriaAdiada auditoria;
    while (!cdsProced->IsEmpty()) {
        cdsProced->First();
        // The log entry reads its values from the current row, so it has to come before Delete.
        LogarExclusao(cdsProced->FieldByName(S("CODIGO"))->AsString(), S("AtProcednovo"), cdsProced);
        cdsProced->Delete();
    }
    // A non-zero result means that the deletion failed: the collected audit entries are dropped,
    // so none describes a deletion that did not happen, and the stored lines are shown again.
    if (cdsProced->ApplyUpdates(0) != 0) {
        auditoria.Descarta();
        abreLinhas();
        return;
    }
    auditoria.Grava();
    edtProcCod->clear();
    abreLinhas();
}

void TfrmDigit_ProcedFAA::btnFirstClick() { avanca(S("F")); }
void TfrmDigit_ProcedFAA::btnPriorClick() { avanca(S("P")); }
void TfrmDigit_ProcedFAA::btnNextClick() { avanca(S("N")); }
void TfrmDigit_ProcedFAA::btnLastClick() { avanca(S("L")); }

void TfrmDigit_ProcedFAA::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    // Unsaved lines are offered for saving first. A refused save keeps the window open; answering
    // No drops the lines and lets it close.
    if (!SalvaPendencias(true)) {
        Action = caNone;
        return;
    }
    // An MDI child is freed on closing, while other window styles keep the action they were given.
    if (FormStyle == fsMDIChild) Action = caFree;
}

void TfrmDigit_ProcedFAA::btnFecharClick()
{
    // Holds back the Exit checks while focus moves during closing, so they do not raise messages.
    // It is reset afterwards because FormClose may refuse, and the window then needs its checks
    // again.
    m_fechando = true;
    close();
    m_fechando = false;
}
