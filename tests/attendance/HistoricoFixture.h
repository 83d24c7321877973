// A patient with a little of everything the history reads.
#pragma once

#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QDate>

// Seeds a patient, FAAs, consultations and procedures through small helpers, each inserting one
// kind of row, so a test composes just the history it needs. paciente() comes first, since the
// other rows refer to patient 123, doctor 50 and the procedure it creates.
class HistoricoFixture : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = hoje;
        // A dialog the test did not script becomes a test failure with its text.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // A static switch shared by the whole process, so TearDown has to put it back for the
        // tests that follow.
        TFuncaoConfig::ModalNaoBloqueia = true;
    }
    void TearDown() override
    {
        TFuncaoConfig::ModalNaoBloqueia = false;
        // TearDown also runs when SetUp stopped at its assertion, so dmConexao may still be null
        // here.
        if (dmConexao) dmConexao->ChaveHistorico.clear();
        ShellTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); }
    static QString data(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

    // A user whose menu items are blocked (permission 2).
    void bloqueia(const QStringList& itens)
    {
        for (const QString& i : itens)
            exec(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (7, ?, 2)"), {i});
        // The blocks are stored for user 7, so the session switches to that user. Calling this
        // twice adds to the earlier blocks.
        dmGeral->CodigoUsuario = QStringLiteral("7");
        dmGeral->Administrador = false;
    }

    // Patient 123, five months old, with a doctor and two FAAs.
    void paciente()
    {
        exec(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, NSUS, DOADOR) "
                            "VALUES (123, 'ANA LIMA', ?, '700000000000001', 'S')"),
             {hoje.addMonths(-5).addDays(-3)});
        exec(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (124, 'JOSE LIMA')"));
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (50, 'DR HOUSE')"));
        exec(QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME) VALUES ('0301010064', 'CONSULTA MEDICA')"));
    }
    // Weight 80 and height 2 give a round body mass index: 80 / (2 × 2) = 20.
    void faa(qint64 cod, const QDate& d, qint64 pac = 123)
    {
        exec(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, MED, MOT, PESO, ALTURA) VALUES (?, ?, ?, 50, ?, 80, 2)"),
             {cod, pac, d, QStringLiteral("MOTIVO %1").arg(cod)});
    }
    void consulta(qint64 cod, qint64 faaCod, const QString& pront, const QString& conduta = QString())
    {
        // A null QString is stored as NULL, while an empty but non-null one would be stored as an
        // empty text.
        exec(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT, CONDUTA) VALUES (?, ?, ?, ?)"),
             {cod, faaCod, pront.isNull() ? QVariant() : QVariant(pront), conduta.isNull() ? QVariant() : QVariant(conduta)});
    }
    void procedimento(qint64 faaCod)
    {
        exec(QStringLiteral("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC) VALUES (?, '0301010064', '225125', 50)"),
             {faaCod});
    }

    // Read once per test, so all dates seeded from it are relative to the same day.
    const QDate hoje = QDate::currentDate();
};
