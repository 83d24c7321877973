// "Fluxo de Atendimento": the stage lists, their colours, the unit rule, the
// packets, the search, the reload, the double clicks and the flow report.
#include "RecepcaoFixture.h"

#include "ClassRegistry.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UConsultaMedica.h"
#include "UFluxoAtendimento.h"
#include "UFuncaoLocal.h"
#include "UPesq_Generica.h"
#include "URecepcao.h"
#include "USelRelFluxoAtendimento.h"
#include "UTriagem.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Recepcao;

namespace {

// Fills the attendance tables, opens TfrmFluxoAtendimento on them and reads back the reception,
// triage and consultation lists it loads. faa() and consulta() write the rows whose triage and
// consultation times decide the stage, cenario() combines them into a standard set, and abre()
// shows the window, so rows and permitted units must be in place before it. codigos() and fundo()
// then read a list's codes and painted colours. Later tests follow a row into the reception,
// triage and consultation windows, and drive the report's selection window with its professional
// search.
class FluxoAtendimentoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        cria(db);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        // The hook is static and outlives the test; the one set by the professional search
        // captures locals by reference, so it must not stay behind.
        TfrmPesq_Generica::AoExibir = nullptr;
        painel.reset();
        // Guarded: freeing one window may free another of the list with it.
        QList<QPointer<QWidget>> janelas;
        // The list is copied before anything is deleted, since each deletion changes what
        // topLevelWidgets() returns. Only the windows opened by name are taken; the panel is owned
        // by painel and is already gone.
        for (QWidget* w : QApplication::topLevelWidgets()) janelas << w;
        for (const QPointer<QWidget>& w : janelas)
            if (w && (w->objectName() == S("frmRecepcao") || w->objectName() == S("frmTriagem")
                      || w->objectName() == S("frmConsultaMedica")))
                delete w.data();
        ShellTest::TearDown();
    }
    // An FAA of unit unid, dias days back at hora, with the triage times and weight given.
    void faa(qint64 cod, int unid, int pac, int dias, const char* hora, const char* motivo, const QVariant& inicioTriagem = {},
             const QVariant& fimTriagem = {}, const QVariant& peso = {})
    {
        // User 1, professional 20 and attendance type 903 are fixed, which is why the lists show
        // DR JOSE and CONSULTA. An argument left out is an empty QVariant and goes in as NULL,
        // meaning that the triage has not started, has not ended, or that no weight was taken.
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, TIPOATEND_COD, TRIAGEM_INIC, "
                     "TRIAGEM_TERM, PESO) VALUES (?, ?, ?, ?, ?, 1, ?, 20, 903, ?, ?, ?)"),
                   {cod, pac, QDate::currentDate().addDays(-dias), S(hora), unid, S(motivo), inicioTriagem, fimTriagem, peso});
    }
    void consulta(qint64 cod, qint64 faaCod, bool terminada)
    {
        const QDateTime agora = QDateTime::currentDateTime();
        // A NULL TERMINO is what marks the consultation as still in progress.
        db.execute(S("INSERT INTO CONSULTANOVO (COD, CODREP, INICIO, TERMINO) VALUES (?, ?, ?, ?)"),
                   {cod, faaCod, agora, terminada ? QVariant(agora) : QVariant()});
    }
    // Unit 1: 101 received, 102 weighed only, 103 in triage, 104 triaged and
    // in consultation, 106 received and consulted; unit 2: 105 received.
    // Each list's FAAs on different days, so that the order is known.
    void cenario()
    {
        // Ages in days give the order that the tests expect, newest first: reception 101 (0), 106
        // (3), 105 (4); triage 103 (1), 104 (2); consultation 104 (2), 106 (3). FAA 106 has the
        // hour "9x" on purpose, to feed the list a time it cannot parse.
        const QDateTime t = QDateTime::currentDateTime();
        faa(101, 1, 10, 0, "0930", "FEBRE");
        faa(102, 1, 13, 0, "1000", "PESO", {}, {}, 72.5);
        faa(103, 1, 10, 1, "1100", "TOSSE", t);
        faa(104, 1, 13, 2, "1200", "DOR", t, t);
        faa(105, 2, 10, 4, "0800", "OUTRA UNIDADE");
        faa(106, 1, 13, 3, "9x", "RETORNO");
        consulta(7, 104, false);
        consulta(8, 106, true);
    }
    TfrmFluxoAtendimento* abre()
    {
        // painel keeps ownership, so callers must not delete the result. A second call destroys
        // the earlier window, and pointers taken from it are then dead.
        painel = std::make_unique<TfrmFluxoAtendimento>();
        painel->FormStyle = TfrmCustomBase::fsNormal;
        painel->show();
        QApplication::setActiveWindow(painel.get());
        // Lets the pending show and paint events run before a test looks at the grids.
        QCoreApplication::processEvents();
        return painel.get();
    }
    static QList<qint64> codigos(TClientDataSet* ds, const char* campo = "FAACOD")
    {
        QList<qint64> r;
        const int i = ds->FieldByName(S(campo))->Index();
        // Covers just the rows read so far: with a list that loads in packets, RecordCount() grows
        // as the grid is scrolled.
        for (int l = 0; l < ds->RecordCount(); ++l) r << ds->RowValue(l, i).toLongLong();
        return r;
    }
    // Background of a row's cell as painted (near the cell's right edge).
    static QColor fundo(QTableView* grid, int linha, const char* campo)
    {
        const int coluna = colunaDe(grid, campo);
        // The row has to be visible in the current tab, as the colour is taken from a picture of
        // the viewport.
        const QImage img = grid->viewport()->grab().toImage();
        // Four pixels inside the right edge and three below the top, to keep clear of the cell's
        // text and grid lines.
        const int x = grid->columnViewportPosition(coluna) + grid->columnWidth(coluna) - 4;
        const int y = grid->rowViewportPosition(linha) + 3;
        // Positions are in logical pixels and the image is in device pixels. With a ratio of 2, a
        // column at 100 that is 80 wide gives x = 176, read at 352.
        return img.pixelColor(x * img.devicePixelRatio(), y * img.devicePixelRatio());
    }
    static int colunaDe(QTableView* grid, const char* campo)
    {
        // Looks the column up by its header text, so the tests do not depend on the order of the
        // columns; -1 when no header matches.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(campo)) return c;
        return -1;
    }
    std::unique_ptr<TfrmFluxoAtendimento> painel;
};

} // namespace

TEST_F(FluxoAtendimentoTest, EachStageListsItsFaasWithStatusAndColours)
{
    cenario();
    TfrmFluxoAtendimento* f = abre();
    // Newest first; a weight without triage times is in no list.
    // A consulted FAA that never went through triage is still in the reception's list.
    EXPECT_EQ(codigos(f->cdsRecepcao), (QList<qint64>{101, 106, 105}));
    EXPECT_EQ(codigos(f->cdsTriagem), (QList<qint64>{103, 104}));
    EXPECT_EQ(codigos(f->cdsConsulta), (QList<qint64>{104, 106}));
    // The same two rows seen by consultation number: 7 belongs to FAA 104 and 8 to FAA 106.
    EXPECT_EQ(codigos(f->cdsConsulta, "NROCONS"), (QList<qint64>{7, 8}));
    // The count belongs to the tab in front, which on opening is the reception with its three
    // rows.
    EXPECT_EQ(f->lblQtdRegistros->text(), S("3"));

    // The columns of the lists, by name.
    const QStringList recepcao{S("FAACOD"), S("PACCOD"), S("NOMEPAC"), S("MOTIVOCONSULTA"), S("TIPO_ATEND"),
                               S("DATAATENDIMENTO"), S("MEDCOD"), S("MEDNOME"), S("DATAHORAFAA")};
    // The names are compared as a list, so the order of the fields counts as well as their
    // presence.
    QStringList campos;
    for (const auto& c : f->cdsRecepcao->Fields()) campos << c->FieldName;
    EXPECT_EQ(campos, recepcao);
    campos.clear();
    for (const auto& c : f->cdsConsulta->Fields()) campos << c->FieldName;
    EXPECT_EQ(campos, (QStringList{S("NROCONS"), S("FAACOD"), S("PACCOD"), S("CODMED"), S("MEDNOME"), S("DATA"),
                                   S("MOTIVOCONSULTA"), S("PRONT"), S("NOMEPAC"), S("INICIO"), S("TERMINO"), S("STATUS")}));
    f->cdsRecepcao->First();
    EXPECT_EQ(f->cdsRecepcao->Value(S("NOMEPAC")).toString(), S("MARIA DA SILVA"));
    EXPECT_EQ(f->cdsRecepcao->Value(S("TIPO_ATEND")).toString(), S("CONSULTA"));
    EXPECT_EQ(f->cdsRecepcao->Value(S("MEDNOME")).toString(), S("DR JOSE"));
    // FAA 101 was stored with today's date and the hour "0930"; the list joins them into one
    // value, 09:30 today.
    EXPECT_EQ(f->cdsRecepcao->Value(S("DATAHORAFAA")).toDateTime(), QDateTime(QDate::currentDate(), QTime(9, 30)));
    // A time that is not "hhmm" leaves the date and time empty; the list still loads.
    f->cdsConsulta->Last();
    EXPECT_EQ(f->cdsConsulta->Value(S("FAACOD")).toLongLong(), 106);

    // One painted row to check: the list and grid it is in, the tab to bring forward, the FAA to
    // look for, and the status and background expected.
    struct Caso {
        TClientDataSet* lista;
        QTableView* grid;
        int aba;
        qint64 faa;
        const char* status;
        QColor fundo;
    };
    const QColor azul(173, 216, 230), verde(192, 220, 192), laranja(255, 128, 0);
    const Caso casos[] = {
        {f->cdsRecepcao, f->dbgrdRecepcao, 0, 101, "", azul},
        {f->cdsTriagem, f->dbgrdTriagem, 1, 103, "EM ANDAMENTO", laranja},
        {f->cdsTriagem, f->dbgrdTriagem, 1, 104, "TERMINADO", verde},
        {f->cdsConsulta, f->dbgrdConsulta, 2, 104, "EM ANDAMENTO", laranja},
        {f->cdsConsulta, f->dbgrdConsulta, 2, 106, "TERMINADO", verde},
    };
    for (const Caso& c : casos) {
        // The tab comes to the front and is painted before fundo() takes its picture; a grid on a
        // hidden tab would not show its rows.
        f->pctrlPainel->setCurrentIndex(c.aba);
        QCoreApplication::processEvents();
        // indexOf gives -1 for an FAA that is not listed, and the assertion below stops the test
        // before that reaches RowValue.
        const int linha = int(codigos(c.lista).indexOf(c.faa));
        ASSERT_GE(linha, 0) << c.faa;
        // The reception list, tab 0, has no STATUS field, so there is nothing to compare for it.
        if (c.aba > 0) EXPECT_EQ(c.lista->RowValue(linha, c.lista->FieldByName(S("STATUS"))->Index()).toString(), S(c.status));
        EXPECT_EQ(fundo(c.grid, linha, c.aba == 2 ? "MEDNOME" : "NOMEPAC"), c.fundo) << c.faa << " " << c.status;
    }
    // The text colours of the two states.
    EXPECT_EQ(TfrmFluxoAtendimento::CoresLinha(TfrmFluxoAtendimento::lTriagem, S("TERMINADO ")).Texto, QColor(0, 100, 0));
    EXPECT_EQ(TfrmFluxoAtendimento::CoresLinha(TfrmFluxoAtendimento::lConsulta, S("EM ANDAMENTO")).Texto, QColor(139, 0, 0));
    EXPECT_EQ(TfrmFluxoAtendimento::CoresLinha(TfrmFluxoAtendimento::lRecepcao, S("")).Texto, QColor(Qt::black));
    // Changing tab shows that list's count.
    EXPECT_EQ(f->lblQtdRegistros->text(), S("2"));
}

TEST_F(FluxoAtendimentoTest, AnOrdinaryUserSeesOnlyTheFaasOfTheAllowedUnits)
{
    cenario();
    // With a consultation and a started triage, FAA 105 of unit 2 leaves the reception list and
    // joins the other two. FAA 107 takes its place in the reception, so unit 2 has a row in each
    // list and a leak would show in any of them.
    consulta(9, 105, false);
    db.execute(S("UPDATE ATENDNOVO SET TRIAGEM_INIC = CURRENT_TIMESTAMP WHERE COD = 105"));
    faa(107, 2, 13, 5, "0700", "SO UNIDADE 2");
    // The session's own user saw unit 2 in the previous test; user 2 is the ordinary one, to whom
    // the unit rule applies.
    dmGeral->CodigoUsuario = S("2");
    struct Caso {
        const char* permitidas;
        QList<qint64> recepcao, triagem, consulta;
    };
    const Caso casos[] = {
        {"(1)", {101, 106}, {103, 104}, {104, 106}},
        {"(1,2)", {101, 106, 107}, {103, 104, 105}, {104, 106, 105}},
        {"", {101, 106}, {103, 104}, {104, 106}},            // no list: the session's unit
        {"(2) or 1=1", {101, 106}, {103, 104}, {104, 106}},  // not a list of codes: the session's unit
    };
    for (const Caso& c : casos) {
        // Set before abre(), because the lists are loaded as the window opens; that is also why
        // each case gets a new window.
        dmConexao->UnidadesPermitidas = S(c.permitidas);
        TfrmFluxoAtendimento* f = abre();
        EXPECT_EQ(codigos(f->cdsRecepcao), c.recepcao) << c.permitidas;
        EXPECT_EQ(codigos(f->cdsTriagem), c.triagem) << c.permitidas;
        EXPECT_EQ(codigos(f->cdsConsulta), c.consulta) << c.permitidas;
    }
}

TEST_F(FluxoAtendimentoTest, ListsReadInPacketsAndTheCounterFollowsThem)
{
    auto tr = db.startTransaction();
    DbStatement(*tr, S("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 450) DO BEGIN "
                       "INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED) "
                       "VALUES (1000 + :I, 10, DATEADD(-:I DAY TO CURRENT_DATE), '0800', 1, 1, 'LOTE', 20); "
                       "I = I + 1; END END"),
                false)
        .execute();
    tr->commit();
    TfrmFluxoAtendimento* f = abre();
    EXPECT_EQ(f->cdsRecepcao->RecordCount(), TfrmFluxoAtendimento::TamanhoPacote);
    // The plus sign says that more rows wait to be read. 450 rows in packets of 200 arrive as 200,
    // 400 and 450, and the sign goes away with the last, short packet.
    EXPECT_EQ(f->lblQtdRegistros->text(), S("200+"));
    // Scrolling to the end of the grid reads the next packets.
    f->dbgrdRecepcao->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->cdsRecepcao->RecordCount(), 400);
    EXPECT_EQ(f->lblQtdRegistros->text(), S("400+"));
    // The bottom is the end of the rows loaded so far, so reaching it again asks for one more
    // packet.
    f->dbgrdRecepcao->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->cdsRecepcao->RecordCount(), 450);
    EXPECT_EQ(f->lblQtdRegistros->text(), S("450"));
    // Still newest first across the packets.
    EXPECT_EQ(codigos(f->cdsRecepcao).first(), 1001);
    EXPECT_EQ(codigos(f->cdsRecepcao).last(), 1450);
}

TEST_F(FluxoAtendimentoTest, SearchReloadsTheActiveListInThePeriodAndF5ReloadsEveryList)
{
    cenario();
    TfrmFluxoAtendimento* f = abre();
    f->pctrlPainel->setCurrentIndex(TfrmFluxoAtendimento::lTriagem);

    // A final date before the initial one: the message, the list as it was.
    f->dtpInicio->setDate(QDate::currentDate());
    f->dtpTermino->setDate(QDate::currentDate().addDays(-1));
    // The answer is queued before the click, since the message is shown and answered while the
    // click is being handled.
    dialogs->answerOk();
    f->btnPesquisar->click();
    EXPECT_EQ(dialogs->lastText(), S("Data de Término não pode ser menor do que Data Inicial"));
    EXPECT_EQ(codigos(f->cdsTriagem), (QList<qint64>{103, 104}));

    // The period of the last three days, oldest first; the other lists stay.
    db.execute(S("UPDATE ATENDNOVO SET MOT = 'MUDOU' WHERE COD = 101"));
    // Both ends of the period count: from two days ago to today takes in 104 (2 days) and 103 (1
    // day), and with the descending box off the older one comes first.
    f->dtpInicio->setDate(QDate::currentDate().addDays(-2));
    f->dtpTermino->setDate(QDate::currentDate());
    f->chkOrdemDesc->setChecked(false);
    f->btnPesquisar->click();
    EXPECT_EQ(codigos(f->cdsTriagem), (QList<qint64>{104, 103}));
    // The period is now the single day two days ago, which leaves only 104.
    f->dtpTermino->setDate(QDate::currentDate().addDays(-2));
    f->btnPesquisar->click();
    EXPECT_EQ(codigos(f->cdsTriagem), (QList<qint64>{104}));
    EXPECT_EQ(f->lblQtdRegistros->text(), S("1"));
    f->cdsRecepcao->First();
    // FAA 101 already reads MUDOU in the database; the old FEBRE proves that searching in the
    // triage tab did not reload the reception list.
    EXPECT_EQ(f->cdsRecepcao->Value(S("MOTIVOCONSULTA")).toString(), S("FEBRE"));

    // F5: the three lists again, without the period, newest first.
    faa(108, 1, 13, 0, "1300", "NOVA");
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // Sent to the grid and not to the window, as the key would arrive with the focus inside a
    // list.
    QApplication::sendEvent(f->dbgrdTriagem, &f5);
    EXPECT_EQ(codigos(f->cdsTriagem), (QList<qint64>{103, 104}));
    // The three earlier rows plus 108. FAAs 101 and 108 are both of today, so the test asks
    // whether 108 is there and leaves its position open.
    EXPECT_EQ(codigos(f->cdsRecepcao).size(), 4);
    EXPECT_TRUE(codigos(f->cdsRecepcao).contains(108));
    // The reload brought a new set of rows, so 101 is looked up again before its reason is read.
    f->cdsRecepcao->Locate(S("FAACOD"), 101);
    EXPECT_EQ(f->cdsRecepcao->Value(S("MOTIVOCONSULTA")).toString(), S("MUDOU"));
    // F5 reloaded the lists but left the triage tab in front, and the count still speaks for that
    // tab.
    EXPECT_EQ(f->lblQtdRegistros->text(), S("2"));
    // The key must reload without closing or hiding the window.
    EXPECT_FALSE(f->isHidden());
}

TEST_F(FluxoAtendimentoTest, TheStatusLineShowsTheReasonOfTheRowAndTheClock)
{
    cenario();
    TfrmFluxoAtendimento* f = abre();
    EXPECT_EQ(f->height(), 500);
    EXPECT_EQ(f->dtpInicio->date(), QDate::currentDate());
    EXPECT_TRUE(f->tmrCronometro->isActive());
    EXPECT_EQ(f->tmrCronometro->interval(), 1000);
    f->pctrlPainel->setCurrentIndex(TfrmFluxoAtendimento::lTriagem);
    // Row 1 is the second one, FAA 104, whose reason is DOR.
    f->dbgrdTriagem->selectRow(1);
    EXPECT_EQ(f->stpMotivo->text(), S("DOR"));
    // Emptied first, so that the text read below can come from a tick of the clock. Calling the
    // handler directly saves waiting a second for the timer.
    f->stpDataHora->clear();
    f->tmrCronometroTimer();
    const QDateTime relogio = QDateTime::fromString(f->stpDataHora->text(), S("dd/MM/yyyy hh:mm:ss"));
    EXPECT_TRUE(relogio.isValid()) << f->stpDataHora->text().toStdString();
    // A few seconds of slack for a slow machine; only the format and the rough time matter.
    EXPECT_LE(qAbs(relogio.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(FluxoAtendimentoTest, DoubleClickOpensTheReceptionOrTheTriageOnTheFaa)
{
    // Recent FAAs the reception lists.
    faa(101, 1, 10, 0, "0930", "FEBRE");
    faa(103, 1, 13, 0, "1100", "TOSSE", QDateTime::currentDateTime());
    TfrmFluxoAtendimento* f = abre();

    // The reception: opened by name (here already open) and moved to the FAA.
    TFuncaoConfig::AbreForm(S("frmRecepcao"), 0, 0, 0);
    auto* recepcao = qobject_cast<TfrmRecepcao*>(TFuncaoConfig::LocalizaForm(S("frmRecepcao")));
    ASSERT_NE(recepcao, nullptr);
    QApplication::setActiveWindow(recepcao);
    // Row 0 is FAA 101, the only one in this list, because 103 already has a triage start.
    f->dbgrdRecepcao->selectRow(0);
    f->dbgrdRecepcaoDblClick();
    // The window must be left browsing the FAA, not inserting or editing it.
    EXPECT_EQ(recepcao->cdsAtendNovo->State(), TDataSetState::dsBrowse) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(recepcao->cdsAtendNovo->Value(S("COD")).toLongLong(), 101);
    EXPECT_EQ(recepcao->dbedtNomePac->text(), S("MARIA DA SILVA"));

    // The triage: by name through the opener, with the FAA typed in its number field.
    f->dbgrdTriagem->selectRow(0);
    // The opener finds the window by its class name, so the test covers both outcomes: with the
    // class registered the window opens on the FAA, otherwise a message names the missing class.
    if (TClassRegistry::Acha(S("TfrmTriagem"))) {
        f->dbgrdTriagemDblClick();
        QWidget* triagem = TFuncaoConfig::LocalizaForm(S("frmTriagem"));
        ASSERT_NE(triagem, nullptr);
        // Reached by object name, so this branch needs nothing from the triage class itself.
        auto* numero = triagem->findChild<QLineEdit*>(S("edtNroFAA"));
        ASSERT_NE(numero, nullptr);
        EXPECT_EQ(numero->text(), S("103"));
    } else {
        dialogs->answerOk();
        f->dbgrdTriagemDblClick();
        EXPECT_EQ(dmGeral->FormularioAtual, S("frmTriagem"));
        EXPECT_TRUE(dialogs->lastText().startsWith(S("Classe não registrada: < TfrmTriagem >")));
    }
}

TEST_F(FluxoAtendimentoTest, DoubleClickOnATriageOrConsultationRowMovesThatWindowToIt)
{
    // In triage today (103), triaged two days ago and consulted (111),
    // triaged 40 days ago, past the triage window's 30 days (110).
    const QDateTime agora = QDateTime::currentDateTime();
    faa(103, 1, 10, 0, "1100", "TOSSE", agora);
    faa(111, 1, 13, 2, "0800", "DOR", agora, agora);
    faa(110, 1, 10, 40, "0900", "ANTIGA", agora, agora);
    db.execute(S("INSERT INTO CONSULTANOVO (COD, CODREP, DTALT, INICIO, TERMINO, PRONT) VALUES (7, 111, ?, ?, ?, 'RETORNO EM 30 DIAS')"),
               {agora, agora, agora});
    // The user's professional, whom the consultation window takes.
    db.execute(S("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (20, 1)"));
    TfrmFluxoAtendimento* f = abre();
    // The panel lists all three, 110 included, although the triage window will not find that one.
    // The row numbers in the cases below follow this order: 0, 1 and 2.
    ASSERT_EQ(codigos(f->cdsTriagem), (QList<qint64>{103, 111, 110}));

    // A real double click on the row of the list of the tab.
    const auto clicaDuasVezes = [f](int aba, QTableView* grid, int linha) {
        // visualRect() gives a usable point only for a grid that is laid out and visible, so the
        // tab is brought forward and its events run first.
        f->pctrlPainel->setCurrentIndex(aba);
        QCoreApplication::processEvents();
        const QModelIndex i = grid->model()->index(linha, 0);
        const QPoint ponto = grid->visualRect(i).center();
        // The single click comes first, as with a real mouse, and makes the row current before the
        // double click arrives.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, ponto);
    };
    // The cases share one triage window, so their order matters: the third expects to find it
    // still on 111, where the second left it.
    struct Caso {
        int linha;
        const char* mensagem;   // shown by the triage window, or none
        qint64 atual;           // the triage window's FAA afterwards
        const char* paciente;
    };
    const Caso casos[] = {
        {0, nullptr, 103, "MARIA DA SILVA"},
        {1, nullptr, 111, "JOAO SOUZA"},
        {2, "FAA não localizada", 111, "JOAO SOUZA"},   // older than the window's list
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        // An answer is queued only where a message is due; in the other cases any dialog at all is
        // a failure.
        if (c.mensagem) dialogs->answerOk();
        clicaDuasVezes(TfrmFluxoAtendimento::lTriagem, f->dbgrdTriagem, c.linha);
        auto* triagem = qobject_cast<TfrmTriagem*>(TFuncaoConfig::LocalizaForm(S("frmTriagem")));
        ASSERT_NE(triagem, nullptr) << dialogs->texts().join(S("|")).toStdString();
        EXPECT_EQ(triagem->cdsTriagem->Value(S("COD")).toLongLong(), c.atual) << c.linha;
        // In the third case the field must read 111 again and not keep the 110 that was not found,
        // so number, name and record always agree.
        EXPECT_EQ(triagem->edtNroFAA->text(), QString::number(c.atual)) << c.linha;
        EXPECT_EQ(triagem->edtNomePac->text(), S(c.paciente)) << c.linha;
        if (c.mensagem) EXPECT_TRUE(dialogs->wasShown(S(c.mensagem))) << dialogs->texts().join(S("|")).toStdString();
        else EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    }

    // The consultation row: the consultation window on that consultation.
    ASSERT_EQ(codigos(f->cdsConsulta, "NROCONS"), (QList<qint64>{7}));
    dialogs->clear();
    clicaDuasVezes(TfrmFluxoAtendimento::lConsulta, f->dbgrdConsulta, 0);
    auto* consulta = qobject_cast<TfrmConsultaMedica*>(TFuncaoConfig::LocalizaForm(S("frmConsultaMedica")));
    ASSERT_NE(consulta, nullptr) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(consulta->edtCodCons->text(), S("7"));
    EXPECT_EQ(consulta->cdsConsulta->Value(S("COD")).toLongLong(), 7) << dialogs->texts().join(S("|")).toStdString();
    // Consultation 7 was stored with CODREP 111, so the window is checked from both sides, by
    // consultation and by FAA.
    EXPECT_EQ(consulta->cdsConsulta->Value(S("CODREP")).toLongLong(), 111);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S("|")).toStdString();
}

TEST_F(FluxoAtendimentoTest, FlowReportListsThePeriodByTheChosenOrderAndStage)
{
    cenario();
    // A third reception FAA for patient 10, of two days ago, lying between the other dates, so
    // that ordering by patient and ordering by date give different results.
    faa(109, 1, 10, 2, "0700", "MAIS UMA");
    // Collects the previews instead of showing them. It is declared ahead of the selection window
    // and must live until the last print.
    RecordingReportOutput saida;
    TfrmSelRelFluxoAtendimento sel;
    sel.show();
    EXPECT_EQ(sel.windowTitle(), S("Fluxo Atendimento"));
    EXPECT_EQ(sel.cboTipo->currentText(), S("RECEPÇÃO"));
    EXPECT_EQ(sel.cboOrdenar->currentText(), S("NENHUM"));
    // Five days back reaches the oldest FAA of the scenario, 105 of four days ago.
    sel.dtpInicio->setDate(QDate::currentDate().addDays(-5));
    sel.cboOrdenar->setCurrentIndex(TfrmSelRelFluxoAtendimento::orPaciente);
    sel.spbtnImprimirClick();
    // An assertion and not an expectation, because back() on an empty list is undefined.
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S("|")).toStdString();
    const QString t = saida.previewed.back()->text();
    EXPECT_TRUE(t.contains(S("RELATÓRIO DE FLUXO DE ATENDIEMNTO")));
    EXPECT_TRUE(t.contains(S("Cód. FAA | Nome do Paciente | Motivo da Consulta | Tipo de Atendimento | Funcionário | "
                             "Data e Hora Atendimento")))
        << t.toStdString();
    const QString hoje = QDate::currentDate().toString(S("dd/MM/yyyy"));
    // The stored hour "0930" is printed as 09:30:00 after the date.
    EXPECT_TRUE(t.contains(S("101 | MARIA DA SILVA | FEBRE | CONSULTA | DR JOSE | ") + hoje + S(" 09:30:00"))) << t.toStdString();
    // Patient 10's FAAs (101, 105, 109) together, then patient 13's (106).
    const qsizetype a = t.indexOf(S("101 |")), b = t.indexOf(S("105 |")), c = t.indexOf(S("109 |")), d = t.indexOf(S("106 |"));
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0 && d >= 0) << t.toStdString();
    // Only the grouping is checked: the last of patient 10's three lines must come before patient
    // 13's, while the order among the three is left open.
    EXPECT_LT(std::max({a, b, c}), d);
    EXPECT_FALSE(t.contains(S("102 |")));   // weighed: not a reception-stage FAA

    // The triage stage of one professional who has none: the notice, nothing previewed.
    sel.cboTipo->setCurrentIndex(TfrmSelRelFluxoAtendimento::tpTriagem);
    sel.edtCodProfissional->setText(S("21"));
    // Setting the text in code does not move the focus, so the exit handler that fills in the name
    // is called by hand.
    sel.edtCodProfissionalExit();
    EXPECT_EQ(sel.edtNomeProfissional->text(), S("ENF ANA"));
    dialogs->answerOk();
    sel.spbtnImprimirClick();
    // Still the one preview from before: an empty result must show the notice and print nothing.
    EXPECT_EQ(saida.previewed.size(), 1u);
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().text, S("Nenhum registro para exibir!."));
    EXPECT_EQ(dialogs->shown.last().caption, S("Aviso"));
    EXPECT_EQ(dialogs->shown.last().icon, TMsgIcon::Information);

    // An ordinary user of unit 1 does not get unit 2's FAA.
    dmGeral->CodigoUsuario = S("2");
    dmConexao->UnidadesPermitidas = S("(1)");
    sel.cboTipo->setCurrentIndex(TfrmSelRelFluxoAtendimento::tpRecepcao);
    // Professional 21 has to be cleared, or the filter would go on hiding FAA 101, which belongs
    // to professional 20. The initial date set earlier still applies, so 105 is inside the period
    // and only the unit can keep it out.
    sel.edtCodProfissional->clear();
    sel.cboOrdenar->setCurrentIndex(TfrmSelRelFluxoAtendimento::orMaisRecente);
    sel.spbtnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    const QString u = saida.previewed.back()->text();
    EXPECT_TRUE(u.contains(S("101 |")));
    EXPECT_FALSE(u.contains(S("105 |"))) << u.toStdString();
}

TEST_F(FluxoAtendimentoTest, TheProfessionalSearchOffersTheActiveProfessionalsOfTheSessionsUnit)
{
    // Besides the fixture's four of unit 1: an inactive professional, an
    // inactive link, a link without the flag and one of unit 2.
    db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (24, 'DR INATIVO', 'N')"));
    db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (25, 'DR DESLIGADO', 'S')"));
    db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (26, 'DR NORTE', 'S')"));
    db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (27, 'AUXILIAR BIA', 'S')"));
    db.execute(S("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (24, 1, 1, '225125', 'S')"));
    db.execute(S("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (25, 1, 1, '225125', 'N')"));
    db.execute(S("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (26, 1, 2, '225125', 'S')"));
    db.execute(S("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO) VALUES (27, 2, 1, '223505')"));
    TfrmSelRelFluxoAtendimento sel;
    sel.show();
    // Focus is checked at the end of each case, and that works only in an active window.
    QApplication::setActiveWindow(&sel);
    struct Caso {
        const char* unidade;
        QStringList oferecidos;
        const char* escolhe;
        const char* nome;
    };
    // Professional 27, whose link has no flag, is offered, while 24 and 25 are left out for an
    // inactive professional and an inactive link. The third case relies on the second: it finds 26
    // already chosen and must leave it there.
    const Caso casos[] = {
        {"1", {S("23"), S("27"), S("20"), S("22"), S("21")}, "22", "DR PEDRO"},
        {"2", {S("26")}, "26", "DR NORTE"},
        {"2", {S("26")}, nullptr, "DR NORTE"},   // closed without a choice: the code stays
    };
    for (const Caso& c : casos) {
        // Changed while the same selection window stays open, so the search has to take the unit
        // at the moment of the click.
        dmConexao->CodigoUnidade = S(c.unidade);
        QStringList oferecidos;
        QString titulo;
        // Stands in for the person at the search window: it runs when that window appears, notes
        // what is offered and picks a row. It must be set before the click, and it uses locals of
        // this round, so each round sets it anew.
        TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
            // Loads the rest of the rows first; otherwise the loop would see only those read so
            // far.
            p.CarregaTudo();
            titulo = p.windowTitle();
            int escolhida = -1;
            for (int linha = 0; linha < p.dscPesqGen->rowCount(); ++linha) {
                // Origem() turns the displayed row into the source row, since the two may differ
                // in order. Field 0 is the code, trimmed before it is compared.
                const QString v = p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(linha), 0).toString().trimmed();
                oferecidos << v;
                if (c.escolhe && v == QLatin1String(c.escolhe)) escolhida = linha;
            }
            // Leaving without btnOKClick() is the case of closing with no choice.
            if (escolhida < 0) return;
            p.DefineLinhaAtual(escolhida);
            p.btnOKClick();
        };
        // The focus starts away from cboOrdenar, so finding it there afterwards shows that the
        // choice moved it.
        sel.cboTipo->setFocus();
        dialogs->clear();
        sel.spbtnPesqProfissional->click();
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S("|")).toStdString();
        EXPECT_EQ(titulo, S("Pesquisa de Servidor (Consulta)"));
        EXPECT_EQ(oferecidos, c.oferecidos) << c.unidade;
        EXPECT_EQ(sel.edtNomeProfissional->text(), S(c.nome));
        if (c.escolhe) {
            EXPECT_EQ(sel.edtCodProfissional->text(), S(c.escolhe));
            EXPECT_EQ(sel.focusWidget(), sel.cboOrdenar);
        }
    }
}
