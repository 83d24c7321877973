// Fixture of the food-markers, home-care and Zika sheets: a unit, a
// professional with one occupation, two patients and the date parameter.
#pragma once

#include "TestDb.h"

#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFichaEsus.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// GoogleTest finds this overload beside QString in the global namespace, so a failed comparison
// prints quoted text instead of a dump of character objects.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

inline QString S(const char* t) { return QString::fromUtf8(t); }

// Its fifteen digits satisfy the CNS check: weighted from 15 down to 1 they give 7*15 + 5*1 = 110,
// a multiple of 11.
const QString kCnsValido = QStringLiteral("700000000000005");

template <class TForm>
class FichaAdTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base goes first because the modules, the database and the dialog recorder used below
        // come from it.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->NomeUsuario = QStringLiteral("ANA");
        dmConexao->CNESUnidade = QStringLiteral("1234567");
        // A dialog reported as unscripted fails the test with its text, so it cannot go by
        // unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES, ATIVO) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567', 'S')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('223505', 'ENFERMEIRO', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA ENFERMEIRA', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '223505', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, NSUS, ATIVO) "
                              "VALUES (7, 'MARIA DA SILVA', '1980-05-01', 'F', '', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
                              "VALUES (8, 'JOSE SOUZA', '1970-02-03', 'M', 'S')",
                              "INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (1, 1, 'Alterar_Nome_Pac', 'S')",
                              "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) VALUES (900, 'Lcto_Retroat_FchEsus', 'D', 30)"})
            db.execute(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TForm* abre(const char* versao = "2.1")
    {
        // The old window must go first: assigning the result of make_unique would build the new
        // one while the old one still lived. Pointers returned by earlier calls die here.
        form.reset();
        db.execute(QStringLiteral("UPDATE CONFIG SET integracao_esus_versao_api = ?"), {QLatin1String(versao)});
        // The version is already stored at this point, so both the occupation list and the form's
        // constructor run under it.
        dmConexao->AbreCboEsus();
        form = std::make_unique<TForm>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    void profissional()
    {
        form->dblkcbbProfissional->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal of a user's choice is sent by
        // hand.
        Q_EMIT form->dblkcbbProfissional->activated(0);
    }
    void valor(const QString& campo, const QVariant& v)
    {
        // Only a browsing dataset needs Edit; one already inserting or editing keeps its pending
        // record.
        if (form->cdsFicha->State() == TDataSetState::dsBrowse) form->cdsFicha->Edit();
        form->cdsFicha->SetValue(campo, v);
    }
    void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // The listed errors of the last check (empty when none was shown).
    QStringList listados() const
    {
        // The search runs backwards to find the latest check message. Text "...\r\n\r\n - A\r\n -
        // B" yields " - A" and "B", and grava then strips the first three characters of the front
        // item.
        for (int i = dialogs->shown.size() - 1; i >= 0; --i)
            if (dialogs->shown[i].text.startsWith(S("Verifique as informações abaixo: ")))
                return dialogs->shown[i].text.section(QStringLiteral("\r\n\r\n"), 1).split(QStringLiteral("\r\n - "));
        return {};
    }
    // Saves through the button; the listed errors (empty: saved).
    QStringList grava()
    {
        // Without this, the message of an earlier save could be taken for the result of this one.
        dialogs->clear();
        form->btnGravar->click();
        QStringList l = listados();
        if (!l.isEmpty() && l.front().startsWith(QStringLiteral(" - "))) l.front().remove(0, 3);
        return l;
    }
    std::unique_ptr<TForm> form;
};
