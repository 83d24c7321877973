// Warehouse rights in every stock window with a warehouse: a user whose only
// warehouse is 3 types another one into the field (key by key, or as an
// accessibility client writes it) and it does not stay; a record made to hold
// warehouse 1 by any other way is refused by the save with a message and
// stores nothing; the same document in warehouse 3 saves.
#include "SaidaFixture.h"

#include "UAjusteEstoque.h"
#include "UAjusteInvDif.h"
#include "UAjusteInvSimp.h"
#include "UAjusteInv_Compara.h"
#include "UAjusteInv_Grava.h"
#include "UDistribMater.h"
#include "UEntradasMedicamento.h"
#include "UImplantacao.h"
#include "URequisicaoMedicamento.h"
#include "USaidaMedicamentos.h"
#include "UTelaEstoque.h"
#include "UTransferEstoque.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <functional>

using namespace Saidas;

namespace {

// One year ahead of the day of the run, so the lots are never expired. It is computed once, and
// the stock rows and the typed texts agree on it.
const QDate Valid = QDate::currentDate().addYears(1);

// What a case hands the test: the warehouse field and a field to leave it
// for, the warehouse the save would store, a way to make the record hold
// another one, the save, and the count of saved documents.
struct Documento {
    // Stays null for a window whose warehouse is not a text field; the test then skips the typing
    // step.
    QLineEdit* campo = nullptr;
    QWidget* outro = nullptr;
    // Read as text by the test, since one window answers from a dataset and another from an edit.
    std::function<QVariant()> almoxarifado;
    // Called with 1 before the save that must be refused and with 3 before the one that must
    // succeed, so it has to work twice on the same open document.
    std::function<void(int)> poeAlmoxarifado;
    std::function<void()> grava;
    // A complete COUNT query. It runs before the first save and after each of the two, and must
    // give the same number after the refusal and one more after the second save.
    QString contagem;
};

// Declared ahead because Caso takes a reference to the fixture, while the fixture needs Caso
// complete as its parameter type.
class DireitosAlmoxarifadoTest;

struct Caso {
    // Also becomes the last part of the test's name, so it must be unique in the list and hold
    // only characters that googletest accepts in a name.
    const char* janela;
    // Opens the window and types a whole document of warehouse 3.
    Documento (*prepara)(DireitosAlmoxarifadoTest&);
};

// The window's name in the test's messages.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.janela; }

// Gives the session of a user limited to warehouse 3 and owns the one window under test. The
// prepara functions are free functions, so the helpers they call are public here.
class DireitosAlmoxarifadoTest : public SaidaTestBase, public ::testing::WithParamInterface<Caso> {
public:
    void SetUp() override
    {
        SaidaTestBase::SetUp();
        // A fatal failure in the base set-up returns only from that function; without this check
        // the inserts would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        const auto x = [&](const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); };
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (3, 'Posto Sul')"));
        x(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME) VALUES (5, 'FARMACIA SUL')"));
        x(QStringLiteral("INSERT INTO USUARIOSALMO (ALMOXARIFADOS, USUARIOS) VALUES (3, 5)"));
        x(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO, DISTRIBUIDOR) "
                         "VALUES (30, 'DISTRIBUIDORA SAUDE', 'Farmacia', 'S')"));
        // The same batches in warehouses 1 and 3.
        for (int almo : {1, 3}) {
            // Both warehouses hold 20 of each lot, so a save aimed at warehouse 1 is not short of
            // stock there, and anything taken from it would show in saldoDoUm.
            x(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, ?, 20, 1)"), {Valid, almo});
            x(QStringLiteral("INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT, USU) VALUES (50, 'M1', ?, ?, 20, 1)"), {Valid, almo});
        }
        // This document takes code 2 in warehouse 3, which is why implantacao counts only codes
        // above 2.
        x(QStringLiteral("INSERT INTO IMPL (COD, DATA, ALMO, TIPOP) VALUES (2, ?, 3, 'Medicamento')"), {hoje().addDays(-30)});
        for (int impl : {1, 2})
            x(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, QUANT, VALID, LOTE) VALUES (?, 5, 20, ?, 'L1')"), {impl, Valid});
        // The session of a user whose only warehouse is 3.
        dmGeral->CodigoUsuario = QStringLiteral("5");
        // The session is changed after the base set-up and before any window is opened, so each
        // window opens under the restricted user.
        dmConexao->CodigoAlmoxarifado = QStringLiteral("3");
        dmConexao->NomeAlmoxarifado = QStringLiteral("Posto Sul");
        dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(3)");
    }
    void fecha() override
    {
        // The hook is static and would go on driving the recording window in later tests, so it is
        // cleared before the windows are destroyed.
        TfrmAjusteInv_Compara::AoGravar = nullptr;
        janela.reset();
        // Windows the stock recording opens by name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frmAjusteInv"))) delete w;
    }
    void executa(const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); }

    // Creates the window, hands it to janela and returns a plain pointer for the caller to work
    // with. That pointer is good until the next abreJanela or fecha, which destroys the window.
    template <class T>
    T* abreJanela()
    {
        auto f = std::make_unique<T>();
        T* p = f.get();
        janela = std::move(f);
        p->FormStyle = TfrmCustomBase::fsNormal;
        p->show();
        // Qt gives focus only inside the active window; escreve depends on it for the enter and
        // leave events of the field.
        QApplication::setActiveWindow(p);
        return p;
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    void responde(int resposta) { dialogs->answer(resposta); }
    using SaidaTestBase::shown;
    // Everything warehouse 1 holds.
    int saldoDoUm()
    {
        // SUM over no rows gives NULL, which COALESCE turns into 0. The rows of this fixture alone
        // make 20 + 20 = 40.
        return conta(QStringLiteral("SELECT COALESCE(SUM(QT), 0) FROM ESTMED WHERE ALMO = 1"))
            + conta(QStringLiteral("SELECT COALESCE(SUM(QT), 0) FROM ESTMAT WHERE ALMO = 1"));
    }

    // Held as a plain QWidget so that one member can own any of the window types; the virtual
    // destructor destroys the real one.
    std::unique_ptr<QWidget> janela;
};

// As a user or an accessibility client would: the field emptied, left and
// entered again, the code typed key by key and written through the
// accessible value, then left.
void escreve(QLineEdit* campo, QWidget* outro, const QString& codigo)
{
    // May be null when Qt offers no accessible interface for the field. The steps through it are
    // then skipped and the key presses alone do the work.
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(campo);
    campo->setFocus(Qt::MouseFocusReason);
    if (acesso) acesso->setText(QAccessible::Value, QString());
    // Leaving while the field is empty and coming back runs its leave and enter handling once on
    // an empty value, before the code is typed.
    outro->setFocus(Qt::TabFocusReason);
    campo->setFocus(Qt::MouseFocusReason);
    for (const QChar c : codigo) {
        // The key is derived from the digit, so '3' gives Key_0 + 3, which is Key_3. Only decimal
        // digits work, as digitValue gives -1 for other characters.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo, &tecla);
    }
    // Writes the whole code at once, after the keys. A field that filters key presses but accepts
    // a value set this way would still end up with the code.
    if (acesso) acesso->setText(QAccessible::Value, codigo);
    outro->setFocus(Qt::TabFocusReason);
}

// The warehouse field of a header bound to ds.
template <class T>
Documento cabecalho(T* f, TClientDataSet* ds, const char* campo, QLineEdit* edit, QWidget* outro, const char* tabela)
{
    // The functions stored here keep pointers to the window, its dataset and the field name. The
    // name must be a literal, and none of them may be called once the window is closed.
    Documento d;
    d.campo = edit;
    d.outro = outro;
    d.almoxarifado = [ds, campo] { return ds->Value(QLatin1String(campo)); };
    d.poeAlmoxarifado = [ds, campo](int a) {
        // A document still being inserted or edited stays in that state; Edit is called only when
        // the dataset is merely browsing.
        if (!TFuncaoGeral::EmEdicao(ds)) ds->Edit();
        // Writes straight into the record, past the key and leave handling of the field, so that
        // the check made by the save itself is what gets tested.
        ds->SetValue(QLatin1String(campo), a);
    };
    d.grava = [f] { f->btnGravarClick(); };
    // The table name is appended as it stands, so a caller may add a WHERE clause to it, as
    // implantacao does.
    d.contagem = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela);
    return d;
}

Documento distribuicaoMedicamentos(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmDistribMedic>();
    preenche(f, QStringLiteral("10"));
    Farmacia::item(f, QStringLiteral("5"), QStringLiteral("1"));
    // A failed expectation here does not stop the function. The test checks HasFailure right after
    // prepara and goes no further with an incomplete document.
    EXPECT_EQ(f->cdsItens->RecordCount(), 1) << t.shown().toStdString();
    return cabecalho(f, f->cdsDistrMedic, "ALMO", f->dbedtCodAlmox, f->dbedtNrReceita, "DISTRIB");
}

Documento distribuicaoMateriais(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmDistribMater>();
    digita(f->dbedtCodPac, QStringLiteral("10"));
    // The exit handler is called directly after the field is filled; the same pattern is used for
    // the item code below.
    f->dbedtCodPacExit();
    f->edtCodMater->setText(QStringLiteral("50"));
    f->edtCodMaterExit();
    f->edtValidade->setText(dia(Valid));
    f->edtLote->setText(QStringLiteral("M1"));
    f->edtQuant->setText(QStringLiteral("1"));
    // The line is added from the edits, so item, expiry date, lot and quantity must all be in
    // place first.
    f->btnMaisClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    return cabecalho(f, f->cdsDistrMater, "ALMO", f->dbedtCodAlmox, f->edtLote, "DISTRIBMAT");
}

Documento saida(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmSaidaMedicamentos>();
    // Qualified because the template of this file has the same name: this one fills the window,
    // while the one in the return line builds the Documento.
    Saidas::cabecalho(f);
    Saidas::item(f, QStringLiteral("5"), dia(Valid), QStringLiteral("L1"), QStringLiteral("1"));
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    return cabecalho(f, f->cdsSaida, "ALMO", f->dbedtCodAlmox, f->edtLote, "SAIDAS");
}

Documento entrada(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmEntradaMedicamentos>();
    f->cmbTipo->setCurrentIndex(f->cmbTipo->findText(QStringLiteral("Compra")));
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand to run the window's handler.
    Q_EMIT f->cmbTipo->activated(f->cmbTipo->currentIndex());
    digita(f->dbedtCodFornec, QStringLiteral("30"));
    f->dbedtCodFornecExit();
    digita(f->dbedtNotaFiscal, QStringLiteral("nf77"));
    f->edtCodigoPeca->setText(QStringLiteral("5"));
    f->edtCodigoPecaExit();
    f->edtQuantidade->setText(QStringLiteral("4"));
    // The value is typed with a decimal comma, as the window's user would write it.
    f->edtValorEsq->setText(QStringLiteral("1,5"));
    f->edtValorEsqExit();
    f->edtLote->setText(QStringLiteral("E1"));
    f->edtValidade->setText(dia(Valid));
    f->btnMaisClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // The header of this window keeps its warehouse in CODI_ALMOXARIFADO, not in ALMO as most of
    // the others do.
    return cabecalho(f, f->cdsEntrada, "CODI_ALMOXARIFADO", f->dbedtCodAlmox, f->edtLote, "ENTRADAS");
}

Documento transferencia(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmTransferEstoque>();
    f->cmbTipoItens->setCurrentIndex(f->cmbTipoItens->findText(QStringLiteral("Medicamento")));
    Q_EMIT f->cmbTipoItens->activated(f->cmbTipoItens->currentIndex());
    // Warehouse 2 is the destination and lies outside the user's (3). The line must still be
    // accepted, since the right is tested on REMET.
    digita(f->dbedtCodDestin, QStringLiteral("2"));
    f->dbedtCodDestinExit();
    f->edtCodigo->setText(QStringLiteral("5"));
    f->edtCodigoExit();
    f->edtLote->setText(QStringLiteral("L1"));
    f->edtValidade->setText(dia(Valid));
    f->MostraSaldoLote();
    f->edtQuant->setText(QStringLiteral("1"));
    f->btnMaisClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // The origin is the user's warehouse; the destination may be any other.
    return cabecalho(f, f->cdsTransfer, "REMET", f->dbedtCodRemet, f->edtLote, "TRANSFER");
}

Documento requisicao(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmRequisMedic>();
    digita(f->dbedtOrgao, QStringLiteral("40"));
    f->dbedtOrgaoExit();
    f->edtCodProduto->setText(QStringLiteral("5"));
    f->edtCodProdutoExit();
    f->edtQuant->setText(QStringLiteral("1"));
    f->btnMaisClick();
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
    // The lines of a requisition are entered here without lot or expiry date, so the field to
    // leave for is the quantity, not the lot.
    return cabecalho(f, f->cdsRequis, "ALMOX", f->dbedtAlmox, f->edtQuant, "REQMED");
}

Documento implantacao(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmImplantacao>();
    f->dbrgTipoItem->setCurrentIndex(f->dbrgTipoItem->findText(QStringLiteral("Material")));
    Q_EMIT f->dbrgTipoItem->activated(f->dbrgTipoItem->currentIndex());
    f->edtCodItem->setText(QStringLiteral("52"));
    f->edtCodItemExit();
    f->edtLote->setText(QStringLiteral("G9"));
    f->edtLoteExit();
    f->edtValidade->setText(dia(Valid));
    f->edtValidadeExit();
    f->edtQuant->setText(QStringLiteral("5"));
    f->btnMaisClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // The condition keeps the codes up to 2 out of the count, so only what this window saves
    // changes it.
    return cabecalho(f, f->cdsImpl, "ALMO", f->dbedtAlmox, f->edtLote, "IMPL WHERE COD > 2");
}

Documento ajusteDiferenca(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TFrmAjusteInvDifMed>();
    f->dbmemoObs->setPlainText(QStringLiteral("Contagem de fim de mês"));
    f->rgTipoAjusteClick(1);
    f->edtCodItem->setText(QStringLiteral("5"));
    f->edtCodItemExit();
    f->edtValidade->setText(dia(Valid));
    f->edtLote->setText(QStringLiteral("L1"));
    f->edtLoteExit();
    f->edtQuant->setText(QStringLiteral("2"));
    f->btnMaisClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // Reading, saving and counting stay as cabecalho makes them; only the way of setting the
    // warehouse is replaced below.
    Documento d = cabecalho(f, f->cdsAjuste, "ALMO", f->edtCodAlmox, f->edtCodItem, "MVESTOQUE");
    // The user's warehouse comes back as he types it; another one only into the record.
    d.poeAlmoxarifado = [f](int a) {
        f->edtCodAlmox->setText(QString::number(a));
        // For 3 the exit handler carries the text into the record, as for a user. For 1 the
        // handler is left out and the record is written directly, because the handler is what
        // would turn the code away.
        if (a == 3) {
            f->edtCodAlmoxExit();
            return;
        }
        if (!TFuncaoGeral::EmEdicao(f->cdsAjuste)) f->cdsAjuste->Edit();
        f->cdsAjuste->SetValue(QStringLiteral("ALMO"), a);
    };
    return d;
}

Documento ajusteSimplificado(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TFrmAjusteInvSimpMed>();
    f->edtObs->setText(QStringLiteral("Recontagem"));
    // The answer is queued before the call that asks the question, since edtDataExit does not
    // return until it has been answered.
    t.responde(mbNo);
    f->edtDataExit();
    EXPECT_TRUE(f->DiaAberto());
    f->edtCodItem->setText(QStringLiteral("5"));
    f->edtCodItemExit();
    f->edtValidade->setText(dia(Valid));
    f->edtLote->setText(QStringLiteral("L1"));
    // The new count is 18 where the lot holds 20, so there is a real difference to adjust.
    f->edtNova->setText(QStringLiteral("18"));
    f->btnMaisClick();
    EXPECT_EQ(f->cdsAjSimpl->RecordCount(), 1);
    // The count's warehouse is the edit itself.
    Documento d;
    d.campo = f->edtCodAlmox;
    d.outro = f->edtCodItem;
    // There is no header record to read here, so the text of the edit stands for the warehouse the
    // save would use.
    d.almoxarifado = [f] { return QVariant(f->edtCodAlmox->text()); };
    // Only the window itself (the session's warehouse) puts another one there.
    d.poeAlmoxarifado = [f](int a) { TelaEstoque::fixaTexto(f->edtCodAlmox, QString::number(a)); };
    d.grava = [f] { f->BtnAjustarClick(); };
    d.contagem = QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE");
    return d;
}

Documento ajusteEstoque(DireitosAlmoxarifadoTest& t)
{
    auto* f = t.abreJanela<TfrmAjusteEstoque>();
    // Clicks the button with id 1 in the group, which runs its handlers as a user's click would.
    f->grpTipoItem->button(1)->click();
    f->edtCodAlmox->setText(QStringLiteral("3"));
    f->edtCodAlmoxExit();
    f->edtCodItem->setText(QStringLiteral("5"));
    f->edtCodItemExit();
    f->edtLote->setText(QStringLiteral("L1"));
    f->edtValidade->setText(dia(Valid));
    f->edtValidadeExit();
    // 15 against the 20 in stock gives the line a difference to record.
    f->edtQtdeNova->setText(QStringLiteral("15"));
    f->edtMotivo->setText(QStringLiteral("Contagem anual"));
    f->btnMaisClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // Each line carries its warehouse; the edit gives it to the next line.
    Documento d;
    d.campo = f->edtCodAlmox;
    d.outro = f->edtCodItem;
    // This reads the edit, while poeAlmoxarifado below changes the line already added. The typing
    // step therefore checks the edit, and the save is judged by the line.
    d.almoxarifado = [f] { return QVariant(f->edtCodAlmox->text()); };
    d.poeAlmoxarifado = [f](int a) {
        // The document has one line, so First reaches it. Post puts the new warehouse into the row
        // before the save reads it.
        f->cdsItem->First();
        f->cdsItem->Edit();
        f->cdsItem->SetValue(QStringLiteral("ALMOX"), a);
        f->cdsItem->Post();
    };
    d.grava = [f] { f->btnAjustarClick(); };
    // Counts lines and not documents; with a single line the expected increase is still one.
    d.contagem = QStringLiteral("SELECT COUNT(*) FROM HIST_AJUSTE_INVENTARIO_ITENS");
    return d;
}

Documento apuracao(DireitosAlmoxarifadoTest& t)
{
    // Lot K1 of warehouse 3 came in as 10 and its balance reads 7.
    t.executa(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (90, ?, 3, 'Medicamento')"),
              {hoje().addDays(-5)});
    t.executa(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT) VALUES (90, 90, 6, ?, 'K1', 10)"),
              {Valid});
    // The 3 units between the entry of 10 and this balance are the difference the comparison is
    // there to find.
    t.executa(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (6, 'K1', ?, 3, 7, 1)"), {Valid});
    auto* f = t.abreJanela<TfrmAjusteInv_Compara>();
    // Selects by the stored code, not by the text shown or the position in the list.
    f->dblcAlmox->setCurrentIndex(f->dblcAlmox->findData(3));
    f->btnApurarClick();
    EXPECT_GT(f->cdsEstoque->RecordCount(), 0);
    // The list offers the user's warehouses only: another one only by
    // another way than choosing it.
    Documento d;
    // campo and outro stay null, so the test goes straight to the save for this window.
    d.almoxarifado = [f] { return QVariant(f->Almoxarifado()); };
    d.poeAlmoxarifado = [f](int a) {
        // Keeps the combo's signals from reaching the window, so that changing the warehouse sets
        // off none of its handlers and the compared rows stay on screen.
        const QSignalBlocker bloqueio(f->dblcAlmox);
        int i = f->dblcAlmox->findData(a);
        // For warehouse 1 no entry is found and one is appended at the end. Going back to 3 finds
        // the entry that was there from the start.
        if (i < 0) {
            f->dblcAlmox->addItem(QString::number(a), a);
            i = f->dblcAlmox->count() - 1;
        }
        f->dblcAlmox->setCurrentIndex(i);
    };
    d.grava = [f] {
        // Installed before the click below, because the hook runs on the recording window during
        // that call: it sets the options and the date, then saves.
        TfrmAjusteInv_Compara::AoGravar = [](TfrmAjusteInv_Grava& g) {
            g.chkGerar->setChecked(true);
            // click emits clicked as well as changing the state, unlike setChecked above, so
            // handlers tied to clicked run too.
            g.chkMovimOK->click();
            g.edtDtGrav->setText(dia(hoje()));
            g.btnGravarClick();
        };
        f->btnGravarClick();
    };
    // Medicine 6 is the item of lot K1 set up above, so other rows of the table do not affect the
    // count.
    d.contagem = QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE3 WHERE MEDIC_COD = 6");
    return d;
}

} // namespace

TEST_P(DireitosAlmoxarifadoTest, AnotherWarehouseNeverStaysAndItsSaveStoresNothing)
{
    const Caso& c = GetParam();
    Documento d = c.prepara(*this);
    // Stops on any failure recorded while the document was typed, with the messages shown so far,
    // since the later checks would mean nothing.
    ASSERT_FALSE(HasFailure()) << shown().toStdString();
    ASSERT_EQ(d.almoxarifado().toString(), QStringLiteral("3"));
    // Taken after prepara, because a case may insert rows of its own while it prepares.
    const int antes = conta(d.contagem);
    const int saldo1 = saldoDoUm();

    // Typed or written into the field, warehouse 1 does not stay.
    if (d.campo) {
        escreve(d.campo, d.outro, QStringLiteral("1"));
        // The field may go back to 3 or stay empty, depending on the window; what matters is that
        // it does not hold 1.
        EXPECT_NE(d.almoxarifado().toString(), QStringLiteral("1"));
    }

    // Made to hold it by any other way, the save refuses it and stores nothing.
    d.poeAlmoxarifado(1);
    // Drops the messages of the typing step, so the refusal looked for below can only come from
    // this save.
    dialogs->clear();
    d.grava();
    EXPECT_TRUE(dialogs->wasShown(TelaEstoque::textoAlmoxarifadoRecusado(QStringLiteral("1")))) << shown().toStdString();
    EXPECT_EQ(conta(d.contagem), antes);
    // Checks the stock apart from the document count, so a movement written without its document
    // would show as well.
    EXPECT_EQ(saldoDoUm(), saldo1);

    // The same document in the user's warehouse saves.
    d.poeAlmoxarifado(3);
    dialogs->clear();
    d.grava();
    // This also proves that the refused save left the document whole, as it is saved now without
    // being typed again.
    EXPECT_EQ(conta(d.contagem), antes + 1) << shown().toStdString() << "|" << d.almoxarifado().toString().toStdString();
    EXPECT_FALSE(dialogs->wasShown(TelaEstoque::textoAlmoxarifadoRecusado(QStringLiteral("3"))));
    // Saving in warehouse 3 must leave the total of warehouse 1 as it was before the first save.
    EXPECT_EQ(saldoDoUm(), saldo1);
}

// Runs the one test once per window. The function at the end names each run after its window, so a
// failure reads Saida or Entrada and not an index.
INSTANTIATE_TEST_SUITE_P(
    JanelasDeEstoque, DireitosAlmoxarifadoTest,
    ::testing::Values(Caso{"DistribuicaoMedicamentos", distribuicaoMedicamentos},
                      Caso{"DistribuicaoMateriais", distribuicaoMateriais}, Caso{"Saida", saida}, Caso{"Entrada", entrada},
                      Caso{"Transferencia", transferencia}, Caso{"Requisicao", requisicao},
                      Caso{"Implantacao", implantacao}, Caso{"AjusteDiferenca", ajusteDiferenca},
                      Caso{"AjusteSimplificado", ajusteSimplificado}, Caso{"AjusteEstoque", ajusteEstoque}, Caso{"Apuracao", apuracao}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.janela); });
