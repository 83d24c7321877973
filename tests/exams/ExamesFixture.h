// What the exam tests share: a started session, windows opened as the opener
// does, typing into edits, and the rows the registers point at.
#pragma once

#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

// Brings up a session with a fixed user, administrator flag and date, seeds the register rows and
// gives the derived tests helpers to open windows and type into them. SetUp runs ShellTest's part
// first, then starts the modules, because dmGeral takes the session values after that. abre keeps
// the open window in form, so opening another destroys the one before it. TearDown destroys the
// last window before the base class takes the session down.
class ExamesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        dmGeral->DataSessao = QDate(2024, 3, 12);
        // A dialog without a scripted answer records a failure but lets the test run on, so an
        // unexpected message cannot pass unseen.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        semeia(db);
    }
    // Two units, an address, two places and two exam types.
    static void semeia(DbConnection& c)
    {
        for (const char* sql : {
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'POSTO CENTRO', 'S')",
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (2, 'POSTO VILA', 'S')",
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (3, 'POSTO FECHADO', 'N')",
                 "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (10, 'SANTA LUZIA')",
                 "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (20, 'CENTRO')",
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (30, 'RUA DIREITA')",
                 "INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) VALUES (1, 'LABORATORIO SAO JOSE', 30, '10', 20, 10)",
                 "INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) VALUES (2, 'CLINICA IMAGEM', 30, '20', 20, 10)",
                 "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (1, 'HEMOGRAMA')",
                 "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (2, 'GLICEMIA')",
             })
            c.execute(QString::fromUtf8(sql));
    }
    // The new window is built before reset destroys the old one, so pointers from an earlier abre
    // dangle once this returns.
    template <class T>
    T* abre()
    {
        auto* f = new T();
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        // setText emits textChanged but not textEdited, so the signal that typing would raise is
        // emitted by hand.
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    static QString S(const char* t) { return QString::fromUtf8(t); }
    // A named parameter: a flag ("F") or a number of days ("D").
    static void configAux(DbConnection& c, const char* campo, const char* tipo, const QVariant& valor)
    {
        c.execute(S("DELETE FROM CONFIG_AUX WHERE CAMPO = ?"), {S(campo)});
        // MAX(COD) of an empty table is null, and COALESCE then makes the first row 1. The value
        // goes to FLAG for "F" or to DIAS for "D", and the other column stays null.
        c.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG, DIAS) SELECT COALESCE(MAX(COD), 0) + 1, ?, ?, ?, ? FROM CONFIG_AUX"),
                  {S(campo), S(tipo), QLatin1String(tipo) == QLatin1String("F") ? valor : QVariant(),
                   QLatin1String(tipo) == QLatin1String("D") ? valor : QVariant()});
    }
    std::unique_ptr<QWidget> form;
};
