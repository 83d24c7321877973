// What the tests of the product registers share: the shell started on a
// fresh database with a few units, components, programs and medicine types,
// and the windows opened, driven and saved as a user would.
#pragma once

#include "TestDb.h"

#include "Abort.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>

#include <memory>

// The fixture holds at most one window, in form: abre replaces it, digita, grava and exclui drive
// it, and TearDown destroys it before the base class takes the shell down.
class ProdutoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal assertion leaves SetUp at once, so dmGeral is not touched when the modules fail
        // to start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
        };
        db.execute(QStringLiteral("INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (1, 'COMPRIMIDO')"));
        db.execute(QStringLiteral("INSERT INTO COMPOATIVOS (CODI_COMPOATIVOS, NOME_COMPOATIVOS, CONTROLADO) VALUES (1, 'DIPIRONA', '0')"));
        db.execute(QStringLiteral("INSERT INTO COMPOATIVOS (CODI_COMPOATIVOS, NOME_COMPOATIVOS, CONTROLADO) VALUES (2, 'DIAZEPAM', '1')"));
        db.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (1, 'HIPERDIA')"));
        // The type row may already exist, so it is looked up first; otherwise it takes the next
        // code, which is 1 on an empty table.
        QVariant tipo = db.selectValue(QStringLiteral("SELECT COD FROM TAB_TIPO WHERE NOME = 'TIPO_MEDICAM'"));
        if (!tipo.isValid()) {
            tipo = db.selectValue(QStringLiteral("SELECT COALESCE(MAX(COD), 0) + 1 FROM TAB_TIPO"));
            db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (?, 'TIPO_MEDICAM')"), {tipo});
        }
        int cod = 1;
        // The body is a single comma expression: the insert runs with the current cod, then cod
        // grows, giving SEQ 501 and 502.
        for (const QString& nome : {QStringLiteral("Anti-Bióticos"), QStringLiteral("Analgésico")})
            db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                                      "VALUES (?, ?, ?, ?, 'S', 1)"),
                       {500 + cod, cod, nome, tipo}),
                ++cod;
    }
    void TearDown() override
    {
        TfrmPesq_Generica::AoExibir = nullptr;
        form.reset();
        // Objects left to deleteLater are destroyed here, while the shell they may refer to still
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }

    template <class T>
    T* abre()
    {
        // The old window goes before the new one is built. The returned pointer belongs to form
        // and dangles after the next abre or TearDown.
        form.reset();
        auto* f = new T;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // As a person would: the edit gets the focus, then the text.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        // setText emits textChanged but not textEdited, so handlers of user typing need the signal
        // sent by hand.
        Q_EMIT e->textEdited(texto);
    }
    // "Gravar (F4)": false when the save stopped silently after its message.
    static bool grava(TfrmBase_Cad* f)
    {
        try {
            f->btnGravarClick();
            return true;
        } catch (const EAbort&) {
            // Only EAbort becomes false; other exceptions reach the test.
            return false;
        }
    }
    static bool exclui(TfrmBase_Cad* f)
    {
        try {
            f->btnExcluirClick();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }
    // A null or missing value counts as 0.
    int conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toInt(); }
    int auditoria() { return dmConexao->SQLConnLog.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR")).toInt(); }

    std::unique_ptr<TfrmBase_Cad> form;
};
