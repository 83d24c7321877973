// The fields that carry an edit mask, opened through the opener as a menu
// item opens them: digits typed key by key fill the mask, and a text typed
// with its separators comes out the same.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class MascarasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        dmConexao->CodigoAlmoxarifado = S("1");
        dmConexao->TipoFornecedor = S("Farm");   // the pharmacy menu item's suppliers
        dialogs->onUnscripted = [](const TDialogRequest&) {};
    }
};

struct Campo {
    const char* janela;   // name the opener takes
    const char* campo;    // the edit's name
    const char* mostrado; // what the field shows after the digits, typed either way
    const char* gravado = nullptr;   // what a bound field holds, when not what is shown
    bool sai = false;     // shown in its mask once the field is left (typed bare while in it)
};

// Each field is typed with digits only and with its separators.
const Campo kCampos[] = {
    {"frmCadUPS", "dbedtHIA", "07:00"},
    {"frmCadUPS", "dbedtHFA", "17:30"},
    {"frmEntradaMedicamentos", "edtValidade", "31/12/2027"},
    {"frmEntradaMateriais", "edtValidade", "31/12/2027"},
    {"frmConfigSistema", "dbedtInicialExp", "08:00"},
    {"frmConfigSistema", "dbedtFinalInt", "13:15"},
    {"frmCadFornecedor", "dbedtCNPJ", "11.222.333/0001-81", "11222333000181"},
    {"frmLaboratorio", "dbedtCNPJ", "11.222.333/0001-81", "11222333000181"},
    {"frmOrgaoReq", "dbedtCNPJ", "11.222.333/0001-81", "11222333000181"},
    {"frmLaudoInt_Hospitalar", "dbedtCnpjSeg", "11.222.333/0001-81", "11222333000181"},
    {"frmLaudoInt_Hospitalar", "dbedtCnpjEmp", "11.222.333/0001-81", "11222333000181"},
    {"frmEstabelecimento", "dbedtCNPJ", "11.222.333/0001-81", "11222333000181"},
    {"frmEstabelecimento", "dbedtCPF", "111.444.777-35", "11144477735"},
    {"frmEstabelecimento", "dbedtCEP", "88.010-400", "88010400"},
    {"frmCadPac_Simpl", "dbedtCPF", "111.444.777-35", "11144477735"},
    {"frmPaciente", "dbedtCPF", "111.444.777-35", "11144477735"},
    {"frmMunicipio", "dbedtCEP", "88.010-400", "88010400"},
    {"frmServidor", "dbedtCPF", "111.444.777-35", "11144477735"},
    {"frmProfissionalForaMunicipio", "dbedtCPF", "111.444.777-35", "11144477735"},
    {"frmCentralRecepcao", "dbedtCPF", "111.444.777-35", "11144477735"},
    // The unit's taxpayer number: a CPF or a CNPJ by its number of digits.
    {"frmCadUPS", "dbedtCPFCNPJ", "111.444.777-35", "11144477735", true},
    {"frmCadUPS", "dbedtCPFCNPJ", "11.222.333/0001-81", "11222333000181", true},
    // e-SUS sheets: a mobile and a landline number, the address CEP.
    {"frmCadastroIndividual", "dbedtCELULAR_CIDADAO", "(48)9998-87766", "48999887766"},
    {"frmCadastroIndividual", "dbedtCELULAR_CIDADAO", "(48)3222-1100", "4832221100"},
    {"frmAvaliacaoElegibilidadeAdmissao", "dbedtTELEFONE_RESIDENCIAL", "(48)3222-1100", "4832221100"},
    {"frmAvaliacaoElegibilidadeAdmissao", "dbedtTELEFONE_REFERENCIA", "(48)9998-87766", "48999887766"},
    {"frmAvaliacaoElegibilidadeAdmissao", "dbedtENDER_CEP", "88010-400", "88010400"},
    // Date fields bound to plain edits: the date mask of every date field.
    {"frmLancDespesas", "dbedtData", "31/12/2027", "2027-12-31"},
    {"frmProcesso", "dbedtDtInic", "31/12/2027", "2027-12-31"},
};

QString soDigitos(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

} // namespace

TEST_F(MascarasTest, DigitsTypedKeyByKeyFillTheMask)
{
    for (const Campo& c : kCampos) {
        for (const bool comSeparadores : {false, true}) {
            SCOPED_TRACE(std::string(c.janela) + "." + c.campo + (comSeparadores ? " (com separadores)" : " (só dígitos)"));
            QPointer<QWidget> w = TFuncaoConfig::CriaForm(S(c.janela), false, true, 1);
            ASSERT_TRUE(w);
            w->show();
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            auto* e = w->findChild<QLineEdit*>(S(c.campo));
            ASSERT_NE(e, nullptr);
            ASSERT_TRUE(e->isEnabled() && !e->isReadOnly());
            e->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            e->selectAll();
            e->home(false);
            const QString digitado = comSeparadores ? S(c.mostrado) : soDigitos(S(c.mostrado));
            QTest::keyClicks(e, digitado);
            if (c.sai) {
                // Typed as bare digits, whatever was typed with them.
                EXPECT_EQ(e->text().toStdString(), soDigitos(S(c.mostrado)).toStdString());
                QTest::keyClick(e, Qt::Key_Tab);
                QCoreApplication::processEvents();
                ASSERT_FALSE(e->hasFocus());
            }
            EXPECT_EQ(e->text().toStdString(), c.mostrado) << "typed " << digitado.toStdString();
            // A bound field holds what is shown, or its digits when the mask keeps no separators.
            if (TFieldDataLink* l = DataBinding::linkOf(e))
                EXPECT_EQ(l->Read().toString().toStdString(), c.gravado ? c.gravado : c.mostrado);
            w->close();
            delete w.data();
            QCoreApplication::processEvents();
        }
    }
}
