/*
 * Builds the report window and its layout, then runs one query per print on a separate thread and
 * feeds the rows to the report. A print checks the settings, packs the SQL and arguments into a
 * shared TExecucao, opens a connection and starts the worker, which posts ConsultaTerminou back to
 * the window when it ends. That call joins the thread, restores the buttons and prints the rows or
 * shows the error. Closing or destroying the window takes another path: it cancels the statement,
 * joins the thread and drops the result. In both, m_worker is joined before m_execucao is cleared,
 * so a null m_execucao means a new run may start.
 */
#include "URelResumoEntradasSaidasMedic.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UffmRelatorio.h"

#include <firebird/Interface.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

REGISTRA_CLASSE(TfrmRelResumoEntradasSaidasMedic);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// Padded to the same number of characters, so the centred text barely shifts as the dots change.
const char* const kAguarde[] = {"Aguarde, consultando.  ", "Aguarde, consultando.. ", "Aguarde, consultando..."};
const QString kTitulo = S("Resumo de Entradas e Saídas de Medicamentos");
const QString kValidacao = S("Validação");

// The eight figures of a row, as the function names them.
const char* const kFiguras[] = {"OUT_SLD_INICIAL_QTDE", "OUT_SLD_INICIAL_VLR", "OUT_ENTRADAS_QTDE", "OUT_ENTRADAS_VLR",
                                "OUT_SAIDAS_QTDE",      "OUT_SAIDAS_VLR",      "OUT_SLD_FINAL_QTDE", "OUT_SLD_FINAL_VLR"};
} // namespace

// What the worker and the window share: the attachment, the arguments, and
// what the worker leaves behind. The worker touches nothing else.
struct TfrmRelResumoEntradasSaidasMedic::TExecucao {
    // Set before the thread starts and released only after it is joined, so both threads can read
    // the pointer without a lock.
    std::shared_ptr<DbConnection> conexao;
    QString sql;
    QVariantList argumentos;
    // From here to falhou the worker writes plain fields; the window reads them only after the
    // join, which makes the writes visible to it.
    QStringList campos;
    QVector<QVariantList> linhas;
    QString erro;
    bool falhou = false;
    // Atomic because the window sets it while the worker may be running; it keeps a cancelled run
    // from posting its completion.
    std::atomic<bool> cancelada{false};
};

TfrmRelResumoEntradasSaidasMedic::TfrmRelResumoEntradasSaidasMedic(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmRelResumoEntradasSaidasMedic"));
    setWindowTitle(kTitulo);
    // The cast is unchecked: the base constructor must already have installed a QVBoxLayout.
    auto* lay = static_cast<QVBoxLayout*>(layout());

    auto* grpPeriodo = new QGroupBox(S(" Período "), this);
    auto* lp = new QHBoxLayout(grpPeriodo);
    dteDataInicial = new TDateEdit(grpPeriodo);
    dteDataInicial->setObjectName(S("dteDataInicial"));
    dteDataFinal = new TDateEdit(grpPeriodo);
    dteDataFinal->setObjectName(S("dteDataFinal"));
    for (TDateEdit* d : {dteDataInicial, dteDataFinal}) {
        d->SetCentury(true);
        d->setMaximumWidth(100);
    }
    lp->addWidget(rotulo(S("Data Inicial:"), dteDataInicial, grpPeriodo));
    lp->addWidget(dteDataInicial);
    lp->addWidget(rotulo(S("Data Final:"), dteDataFinal, grpPeriodo));
    lp->addWidget(dteDataFinal);
    lp->addStretch();

    // The filters of the common shape, laid out inside the selection group.
    auto* grpSelecao = new QGroupBox(S("  Seleção  "), this);
    Filtros = new QGridLayout(grpSelecao);
    m_linha = 0;
    Almoxarifado = CriaFiltroAlmox("chkAlmoxarifado", "edtAlmoxarifado", "btnAlmoxarifado", S("Almoxarifado:"), false);
    // The lambda reads the Medicamento member when it runs, not now, since this same statement is
    // still assigning it. The other lookups do likewise.
    Medicamento = CriaFiltro("chkMedicamento", "edtMedicamento", "btnMedicamento", S("Medicamento:"), [this] {
        PesquisaLista(Medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"),
                      S("Nomeabr"), {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    // The lookup offers only active names whose type is TIPO_MEDICAM, compared in upper case.
    TipoMedic = CriaFiltro("chkTipoMedic", "edtTipoMedic", "btnTipoMedic", S("Tipo de Medic.:"), [this] {
        PesquisaLista(TipoMedic,
                      S("select n.cod as Cod, n.nome as Nome from tab_nome n join tab_tipo t on t.cod = n.tab_tipo_cod "
                        "where n.ativo = 'S' and Upper(t.nome) = 'TIPO_MEDICAM' order by n.nome"),
                      S("Tipo de Medicamento"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Tipo de Medicamento"), S("E"), 270}});
    });
    // The lookup selects codred under the name cod, so the codes it lists are codred values, not
    // another key of class_med.
    Classe = CriaFiltro("chkClasse", "edtClasse", "btnClasse", S("Classe:"), [this] {
        PesquisaLista(Classe, S("select codred as cod, nome from class_med order by nome"), S("Classe"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 70}, {S("Nome"), S("Nome da Classe"), S("E"), 300}});
    });
    // Second pointers to the filters' own check boxes, not extra widgets.
    chkAlmoxarifado = Almoxarifado.ck;
    chkMedicamento = Medicamento.ck;
    chkTipoMedic = TipoMedic.ck;
    chkClasse = Classe.ck;
    for (const TFiltroLista* f : {&Almoxarifado, &Medicamento, &TipoMedic, &Classe}) f->edt->setMaxLength(800);

    rgOrdem = CriaRadio("rgOrdem", S(" Ordem "), {S("Código"), S("Nome")}, 1);

    grpPreco = new QGroupBox(S("Preço para cálculo do valor"), this);
    grpPreco->setObjectName(S("grpPreco"));
    auto* lpr = new QVBoxLayout(grpPreco);
    rdbUltimaEntrada = botao<QRadioButton>(grpPreco, "rdbUltimaEntrada", S("Última Entrada"));
    rdbPrecoCadastro = botao<QRadioButton>(grpPreco, "rdbPrecoCadastro", S("Cadastro do Medicamento"));
    chkConsiderarEntrComValorZerado =
        botao<QCheckBox>(grpPreco, "chkConsiderarEntrComValorZerado", S("Considerar entradas com valor zerado"));
    chkConsiderarEntrComValorZerado->setChecked(true);
    lpr->addWidget(rdbUltimaEntrada);
    lpr->addWidget(chkConsiderarEntrComValorZerado);
    lpr->addWidget(rdbPrecoCadastro);
    Opcoes->addWidget(grpPreco);
    chkConsiderarTransferencias = botao<QCheckBox>(this, "chkConsiderarTransferencias", S("Considerar transferências"));
    chkConsiderarTransferencias->setChecked(true);
    chkConsiderarTransferencias->setVisible(false);

    // Inserted at positions 0 and 1, so the period and the selection stand above what the layout
    // already holds.
    lay->insertWidget(0, grpPeriodo);
    lay->insertWidget(1, grpSelecao);

    // The waiting panel, over the window's centre while the query runs.
    pnlAguarde = new QLabel(this);
    // The panel is in no layout; MostraAguarde positions and raises it by hand.
    pnlAguarde->setObjectName(S("pnlAguarde"));
    pnlAguarde->setFixedSize(300, 100);
    pnlAguarde->setFrameShape(QFrame::Box);
    pnlAguarde->setFrameShadow(QFrame::Plain);
    pnlAguarde->setAlignment(Qt::AlignCenter);
    QFont fonte(S("Tahoma"), 14);
    fonte.setBold(true);
    pnlAguarde->setFont(fonte);
    pnlAguarde->setStyleSheet(S("QLabel { color: navy; background: palette(window); }"));
    pnlAguarde->setVisible(false);
    tmrAguarde = new QTimer(this);
    tmrAguarde->setObjectName(S("tmrAguarde"));
    tmrAguarde->setInterval(1000);

    sdsPrefeitura = new TClientDataSet(this, S("sdsPrefeitura"));
    // The window can be built without the data module; pImprimir then reports the closed
    // connection instead of starting a run.
    if (dmConexao) sdsPrefeitura->SetConnection(&dmConexao->SQLConexao);
    sdsPrefeitura->CommandText = S("select p.nome, c.dizer, c.figura as brasao from CONFIG c cross join PREFEITURA p");
    MontaRelatorio();

    // The keyboard goes through the window in its reading order.
    QList<QWidget*> ordem{dteDataInicial, dteDataFinal};
    for (const TFiltroLista* f : {&Almoxarifado, &Medicamento, &TipoMedic, &Classe}) ordem << f->ck << f->edt;
    for (QAbstractButton* b : rgOrdem->buttons()) ordem << b;
    ordem << rdbUltimaEntrada << chkConsiderarEntrComValorZerado << rdbPrecoCadastro << btnImprimir << btnFechar;
    // Each call links one neighbouring pair, so the list must be in full reading order to form one
    // chain.
    for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // One radio is enough: the two share a parent and are exclusive, so choosing the other one
    // also toggles this one.
    connect(rdbUltimaEntrada, &QRadioButton::toggled, this, [this] { rdbPrecoClick(); });
    connect(tmrAguarde, &QTimer::timeout, this, [this] { tmrAguardeTimer(); });
    // Connecting emits nothing, so the initial enabled state is set by hand.
    rdbPrecoClick();
}

TfrmRelResumoEntradasSaidasMedic::~TfrmRelResumoEntradasSaidasMedic()
{
    // Needed before the members go: destroying a std::thread that is still joinable ends the
    // program. The timer and panel it touches still exist, as child widgets are deleted after this
    // body.
    EncerraConsulta();
}

// Adds header, data and total objects to the report, so it is called once, from the constructor.
void TfrmRelResumoEntradasSaidasMedic::MontaRelatorio()
{
    TReport& r = ffmRelorioPadrao1->frxReport;
    const qreal largura = r.Page.contentWidth();
    // The code and name columns are fixed and the eight figures share the rest: a content width of
    // 190 gives (190 - 14 - 52) / 8 = 15.5 each.
    const qreal cod = 14, nome = 52, col = (largura - cod - nome) / 8;
    TReportBand& ph = r.PageHeader(10);
    ph.Name = S("frxBndCabecalho");
    ph.Font.Bold = true;
    ph.AddLabel(0, 4.5, cod, 5, S("Cód.")).right();
    ph.AddLabel(cod + 1, 4.5, nome - 1, 5, S("Nome"));
    // Must keep the order of the quantity and value pairs in kFiguras, since only position ties a
    // heading to its figures.
    const char* const grupos[] = {"Saldo Inicial", "Entradas", "Saídas", "Saldo Final"};
    for (int g = 0; g < 4; ++g) {
        // Each group spans two figure columns. With col at 15.5, group 1 starts at 66 + 31 = 97,
        // the same x as figure 2 in the loop below.
        const qreal x = cod + nome + 2 * g * col;
        ph.AddLabel(x, 0, 2 * col, 4.5, S(grupos[g])).center();
        ph.AddLabel(x, 4.5, col, 5, S("Qtde")).right();
        ph.AddLabel(x + col, 4.5, col, 5, S("Valor")).right();
        ph.AddVLine(x);
    }
    ph.AddHLine(9.5);
    TReportBand& d = *ffmRelorioPadrao1->frxBndDados;
    // Field names are in upper case to match the column names, which the worker converts with
    // toUpper.
    d.AddField(0, 0, cod, 4, S("OUT_COD")).right();
    d.AddField(cod + 1, 0, nome - 1, 4, S("OUT_NOME"));
    TReportBand& total = r.Summary(6);
    total.Name = S("frxBndTotal");
    total.AddHLine(0.3);
    total.AddLabel(cod + 1, 1, nome - 1, 5, S("Total:")).bold();
    for (int i = 0; i < 8; ++i) {
        const qreal x = cod + nome + i * col;
        d.AddField(x, 0, col, 4, S(kFiguras[i])).format(TReportFormat::Thousands(3)).right();
        total.AddSum(x, 1, col, 5, S(kFiguras[i])).format(TReportFormat::Thousands(3)).right().bold();
        // Even figures are the quantities that open a pair, so these lines continue the ones drawn
        // in the header.
        if (i % 2 == 0) d.AddVLine(x);
    }
}

void TfrmRelResumoEntradasSaidasMedic::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    const QDate hoje = TFuncaoGeral::DataSessao();
    // The default period runs from the first of the session's month to the session date: on 17
    // May, 1 May to 17 May.
    dteDataInicial->SetDateValue(QDate(hoje.year(), hoje.month(), 1));
    dteDataFinal->SetDateValue(hoje);
    rdbUltimaEntrada->setChecked(true);
    // setChecked emits toggled only on a change, so a radio already checked would leave the box's
    // state unrefreshed.
    rdbPrecoClick();
    dteDataInicial->setFocus();
}

void TfrmRelResumoEntradasSaidasMedic::rdbPrecoClick()
{
    chkConsiderarEntrComValorZerado->setEnabled(rdbUltimaEntrada->isChecked());
}

void TfrmRelResumoEntradasSaidasMedic::Aviso(const QString& texto, QWidget* foco)
{
    Dialogs::message(TMsgIcon::Warning, kValidacao, texto);
    if (foco) foco->setFocus();
}

// Returns the text without an order by, which pImprimir may append. The nine parameters are filled
// by position from Argumentos, so both lists change together. The layout prints neither of the two
// out_preco_calc columns.
QString TfrmRelResumoEntradasSaidasMedic::SQLResumo()
{
    return S("select out_cod, out_nome, out_preco_calc_vlr_sld_inicial, out_preco_calc_vlr_periodo, "
             "out_sld_inicial_qtde, out_sld_inicial_vlr, out_entradas_qtde, out_entradas_vlr, "
             "out_saidas_qtde, out_saidas_vlr, out_sld_final_qtde, out_sld_final_vlr "
             "from f_resumo_entradas_saidas_medic(:in_data_inicial, :in_data_final, :in_list_almoxarifados, "
             ":in_list_medicamentos, :in_list_classes, :in_list_tipo_medic, :in_tipo_preco, "
             ":in_considerar_transfer, :in_considerar_entr_vlr_zerado)");
}

QVariantList TfrmRelResumoEntradasSaidasMedic::Argumentos() const
{
    // A null that still carries the string type, for arguments that are not set.
    const QVariant nulo{QMetaType(QMetaType::QString)};
    // The edit's text as typed (codes and ranges the database splits); null
    // while the box is unticked or the edit empty.
    const auto lista = [&](const TFiltroLista& f) {
        const QString t = f.edt->text().trimmed();
        return f.ck->isChecked() && !t.isEmpty() ? QVariant(t) : nulo;
    };
    const bool ultima = rdbUltimaEntrada->isChecked();
    const auto data = [](const TDateEdit* d) {
        return d->DateValue().isValid() ? QVariant(d->DateValue()) : QVariant(QMetaType(QMetaType::QDate));
    };
    // Follows the SQL, not the screen: classes come before medicine types. With the register price
    // chosen, the price type is null and the last argument is "N", even if the disabled box is
    // still ticked.
    return {data(dteDataInicial),
            data(dteDataFinal),
            lista(Almoxarifado),
            lista(Medicamento),
            lista(Classe),
            lista(TipoMedic),
            ultima ? QVariant(S("ULTIMA_ENTRADA")) : nulo,
            S("S"),
            ultima && chkConsiderarEntrComValorZerado->isChecked() ? S("S") : S("N")};
}

void TfrmRelResumoEntradasSaidasMedic::btnImprimirClick()
{
    // The buttons stay as the run leaves them: disabled while the worker
    // runs, back when it ends.
    if (Consultando()) return;
    pImprimir();
}

void TfrmRelResumoEntradasSaidasMedic::pImprimir()
{
    // Repeated here because pImprimir is public. It also protects m_worker: assigning a new thread
    // over one still joinable ends the program.
    if (Consultando()) return;
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    if (!ini.isValid() || !fim.isValid()) return Aviso(S("Informe o período"), dteDataInicial);
    // Equal dates pass, so a period of a single day is allowed.
    if (fim < ini) return Aviso(S("A data inicial não pode ser posterior a data final"), dteDataInicial);
    const QDateTime agora = TFuncaoGeral::DataHoraServidor();
    // Each date is taken at midnight and compared with the server's clock. At 14:30 on 10 May, 10
    // May passes because 00:00 is earlier, while 11 May is refused.
    if (QDateTime(ini, QTime(0, 0)) > agora || QDateTime(fim, QTime(0, 0)) > agora)
        return Aviso(S("A data inicial e/ou final informada não pode ser posterior a data atual"), dteDataFinal);
    if (!rdbUltimaEntrada->isChecked() && !rdbPrecoCadastro->isChecked())
        return Aviso(S("Selecione o tipo de Preço para cálculo do valor"), grpPreco);
    if (!ValidaAlmoxarifados()) return;

    auto execucao = std::make_shared<TExecucao>();
    execucao->sql = SQLResumo();
    // Id 1 is Nome, with the code breaking ties between equal names. For Código no order by is
    // added and the rows keep the order the function returns them in.
    if (rgOrdem->checkedId() == 1) execucao->sql += S(" order by out_nome, out_cod");
    // Read from the widgets here, on the main thread, because the worker must not touch them.
    execucao->argumentos = Argumentos();
    RegistraComandoRelatorio(execucao->sql, windowTitle());
    // The connection is opened before the buttons are disabled and m_execucao is set, so a failure
    // has nothing to undo.
    try {
        if (!dmConexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
        execucao->conexao = dmConexao->NovaConexaoPrincipal();
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const DbError*>(&e);
        // TrataErro may end in EAbort; it is swallowed here because the error has been handled.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), db ? db->message() : QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
        return;
    }

    btnImprimir->setEnabled(false);
    btnFechar->setEnabled(false);
    // From here Consultando is true. It is set before the thread starts so that ConsultaTerminou
    // finds the run.
    m_execucao = execucao;
    MostraAguarde();
    QPointer<TfrmRelResumoEntradasSaidasMedic> janela = this;
    // The lambda holds its own reference to the run, so the data outlives any reset of m_execucao.
    m_worker = std::thread([execucao, janela] {
        try {
            // Declared before the statement, so the statement is destroyed first; the cursor is
            // also closed before the commit.
            auto tr = execucao->conexao->startTransaction(DbTxOptions::snapshotReading());
            DbStatement st(*tr, execucao->sql);
            st.bindAll(execucao->argumentos);
            st.open();
            for (const DbColumn& c : st.columns()) execucao->campos << c.name.toUpper();
            while (st.fetch()) execucao->linhas << st.row();
            st.closeCursor();
            tr->commit();
        } catch (const DbError& e) {
            // No exception may leave the thread function, which would end the program, so a
            // failure is stored for the window to show.
            execucao->falhou = true;
            execucao->erro = e.message();
        } catch (const std::exception& e) {
            execucao->falhou = true;
            execucao->erro = QString::fromUtf8(e.what());
        }
        // The window joins this thread before it goes, so it is alive here
        // unless the run was cancelled.
        if (!execucao->cancelada && janela)
            QMetaObject::invokeMethod(janela.data(), [janela] {
                // Runs through the window's event loop: ConsultaTerminou touches widgets and joins
                // m_worker, which the worker could not do to itself.
                if (janela) janela->ConsultaTerminou();
            }, Qt::QueuedConnection);
    });
}

void TfrmRelResumoEntradasSaidasMedic::MostraAguarde()
{
    m_passo = 0;
    pnlAguarde->setText(S(kAguarde[0]));
    // Computed from the size at this moment: in an 800 by 600 window the 300 by 100 panel goes to
    // 250, 250.
    pnlAguarde->move((width() - pnlAguarde->width()) / 2, (height() - pnlAguarde->height()) / 2);
    pnlAguarde->raise();
    pnlAguarde->setVisible(true);
    tmrAguarde->start();
}

void TfrmRelResumoEntradasSaidasMedic::tmrAguardeTimer()
{
    // Steps through 0, 1, 2 and back to 0, the three texts of kAguarde.
    m_passo = (m_passo + 1) % 3;
    pnlAguarde->setText(S(kAguarde[m_passo]));
}

void TfrmRelResumoEntradasSaidasMedic::ConsultaTerminou()
{
    // A completion already queued when EncerraConsulta collected the run arrives here with nothing
    // left to do.
    if (!m_execucao) return;
    // The worker has posted its last call, so this wait is short; afterwards its results can be
    // read.
    if (m_worker.joinable()) m_worker.join();
    // Moving the run out ends Consultando before any message or report is shown.
    std::shared_ptr<TExecucao> execucao = std::move(m_execucao);
    m_execucao.reset();
    // The query is over, so the run's connection is dropped before the report opens.
    execucao->conexao.reset();
    tmrAguarde->stop();
    pnlAguarde->setVisible(false);
    btnImprimir->setEnabled(true);
    btnFechar->setEnabled(true);
    if (execucao->falhou) {
        try {
            TFuncaoGeral::TrataErro(windowTitle(), execucao->erro);
        } catch (const EAbort&) {
        }
        return;
    }
    m_campos = execucao->campos;
    // The rows are kept in the member only for Imprime, and cleared after it to free the memory.
    m_linhas = std::move(execucao->linhas);
    Imprime();
    m_linhas.clear();
}

void TfrmRelResumoEntradasSaidasMedic::Imprime()
{
    if (m_linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Nenhum dado retornado no período selecionado"));
        return;
    }
    try {
        TParamsRelatorio params(&ffmRelorioPadrao1->frxReport, sdsPrefeitura, kTitulo);
        params.Periodo = S("Período: ") + dteDataInicial->DateValue().toString(S("dd/MM/yyyy")) + S(" até ")
                         + dteDataFinal->DateValue().toString(S("dd/MM/yyyy"));
        params.Zebrado = true;
        TListReportSource fonte(m_campos, m_linhas);
        ffmRelorioPadrao1->ImprimeRelatorio(&params, &fonte);
    } catch (const ERelatorio& e) {
        Dialogs::message(TMsgIcon::Error, S("Erro"), e.Mensagem());
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        TFuncaoGeral::Mensagem(S("Ocorreu um erro, contatar o Suporte Técnico"));
    }
    // Reached after a failed print too, since the exceptions are caught above; the next print does
    // not start with the header data still open.
    if (sdsPrefeitura->Active()) sdsPrefeitura->Close();
}

void TfrmRelResumoEntradasSaidasMedic::EncerraConsulta()
{
    // Nothing to do if no run was started or it has already been joined, so the close and the
    // destructor can both call this.
    if (!m_worker.joinable()) return;
    std::shared_ptr<TExecucao> execucao = m_execucao;
    if (execucao) {
        // Set before the cancel, so a worker that ends because of it does not post a completion.
        // The error it stores is then never shown.
        execucao->cancelada = true;
        // The attachment is the worker's: only the engine's cancel reaches it.
        if (Firebird::IAttachment* att = execucao->conexao ? execucao->conexao->attachment() : nullptr) {
            Firebird::IStatus* st = Firebird::fb_get_master_interface()->getStatus();
            // This wrapper keeps an error in the status instead of throwing it, so the join below
            // is always reached.
            Firebird::CheckStatusWrapper status(st);
            att->cancelOperation(&status, fb_cancel_raise);
            st->dispose();
        }
    }
    // Blocks the main thread until the worker has left its statement; only then may the run and
    // its connection be released.
    m_worker.join();
    tmrAguarde->stop();
    pnlAguarde->setVisible(false);
    m_execucao.reset();
}

void TfrmRelResumoEntradasSaidasMedic::closeEvent(QCloseEvent* event)
{
    // Closing while the query runs cancels it first.
    EncerraConsulta();
    // A cancelled run does not go through the restoring part of ConsultaTerminou, so the buttons
    // are enabled here for the next time the window is shown.
    if (btnImprimir) btnImprimir->setEnabled(true);
    if (btnFechar) btnFechar->setEnabled(true);
    TfrmSelRelEstoque::closeEvent(event);
}
