// Vehicle register: the kind the opener chose, the save rules, the delete
// guards and a read-only user.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_veiculo_tr.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each test opens the window for a kind, T or V, against one stored vehicle of each. Fields are
// filled with digita or real keys, and outcomes are read from the dialogs, the dataset and the
// VEICULOS table.
class VeiculoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // One vehicle of each kind, so a list that mixed them would show. The V vehicle has no
        // passenger count, and the highest code is 2, so a new vehicle is proposed as 3.
        db.execute(QStringLiteral("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) "
                                  "VALUES (1, 'T', 'ABC1234', 'VAN DA SAUDE', 15, 'S')"));
        db.execute(QStringLiteral("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) "
                                  "VALUES (2, 'V', 'XYZ9876', 'CAMINHAO FRIGORIFICO', 'S')"));
    }
    void TearDown() override
    {
        // Destroyed before the base class takes down the environment the window works in.
        form.reset();
        ShellTest::TearDown();
    }
    // The kind goes into dmConexao before the window is built, because the window takes it from
    // there. Another call destroys the earlier window, so its pointer must not be kept.
    Tfrm_veiculo_tr* abre(const QString& modo)
    {
        dmConexao->TipoVeiculo = modo;
        form = std::make_unique<Tfrm_veiculo_tr>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // setText alone does not emit textEdited, so it is sent by hand. Focus stays where it was, and
    // no exit check runs.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Creates a table only if it is missing; an existing one keeps its columns unchecked. Pass the
    // name in capitals: Firebird stores unquoted names that way, and a lower-case name would not
    // be found and then fail at CREATE. Names are joined into the text because a parameter cannot
    // stand for one.
    void criaSeFalta(const QString& tabela, const QString& colunas)
    {
        if (db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {tabela}).toInt() == 0)
            db.execute(QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (") + colunas + QStringLiteral(")"));
    }
    // Counts both kinds, whichever one the window shows.
    int veiculos() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VEICULOS")).toInt(); }
    std::unique_ptr<Tfrm_veiculo_tr> form;
};

} // namespace

TEST_F(VeiculoTest, TheOpenersKindChoosesCaptionRowsAndNewVehicles)
{
    Tfrm_veiculo_tr* f = abre(QString());
    // Without a kind the window must not stay open; pending events are run first so that a queued
    // close takes effect.
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());

    f = abre(QStringLiteral("V"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Veículos - Estabelecimento"));
    EXPECT_EQ(f->cdsVeiculos->RecordCount(), 1);   // the one establishment vehicle, and a new one begun
    EXPECT_EQ(f->cdsVeiculos->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_TRUE(f->dbchkAtivo->isChecked());
    // The new vehicle is dropped so that First lands on a stored row.
    f->cdsVeiculos->Cancel();
    f->cdsVeiculos->First();
    EXPECT_EQ(f->DbeDescricao->text(), QStringLiteral("CAMINHAO FRIGORIFICO"));

    f = abre(QStringLiteral("T"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Veículos - Transporte"));
    f->cdsVeiculos->Cancel();
    f->cdsVeiculos->First();
    EXPECT_EQ(f->DbeDescricao->text(), QStringLiteral("VAN DA SAUDE"));
}

TEST_F(VeiculoTest, SaveRulesByKind)
{
    struct Caso {
        const char* modo;
        const char* placa;
        const char* descricao;
        const char* passageiros;
        const char* mensagem;   // empty: saved
    };
    // Plates are unique across kinds: a T vehicle may not take XYZ9876 from the V vehicle, nor a V
    // vehicle take ABC1234 from the T one. The passenger count is required for T only, so FURGAO
    // is saved without it.
    const Caso casos[] = {
        {"T", "", "ONIBUS", "40", "Campo Placa Vazio!"},
        {"T", "QWE1234", "", "40", "Campo Descrição Vazio!"},   // never given up without a word
        {"T", "QWE1234", "ONIBUS", "", "Campo Passageiro Vazio!"},
        {"T", "XYZ9876", "ONIBUS", "40", "Já existe um veículo com a mesma placa."},
        {"V", "ABC1234", "FURGAO", "", "Já existe um veículo com a mesma placa."},
        {"V", "FUR0001", "FURGAO", "", ""},
        {"T", "ONI0001", "ONIBUS", "40", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.placa + " " + c.descricao);
        // Taken anew for each case, because the saved ones add rows: the last case starts from 3
        // vehicles, not 2.
        const int antes = veiculos();
        Tfrm_veiculo_tr* f = abre(QLatin1String(c.modo));
        dialogs->clear();
        // digita does not leave the field, so an empty or taken plate gets as far as the save,
        // whose own checks are tested here.
        digita(f->DbePlaca, QLatin1String(c.placa));
        digita(f->DbeDescricao, QLatin1String(c.descricao));
        digita(f->DbeNumeroPass, QLatin1String(c.passageiros));
        f->btnGravar->click();
        if (!c.mensagem) {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
            EXPECT_EQ(veiculos(), antes);
        } else if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(veiculos(), antes);
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty());
            EXPECT_EQ(veiculos(), antes + 1);
            // The new row must carry the kind the window was opened with; nothing was typed for
            // it.
            EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIPO FROM VEICULOS WHERE PLACA = ?"), {QLatin1String(c.placa)}).toString(),
                      QLatin1String(c.modo));
            EXPECT_EQ(f->cdsVeiculos->State(), TDataSetState::dsInsert);   // a new vehicle started
        }
    }
}

TEST_F(VeiculoTest, PlateFieldRefusesShortOrTakenPlatesAndKeepsTheFieldsValue)
{
    Tfrm_veiculo_tr* f = abre(QStringLiteral("T"));
    // The first plate has 5 characters. The second has the full 7 but belongs to vehicle 2, of the
    // other kind.
    for (const char* placa : {"ABC12", "XYZ9876"}) {
        SCOPED_TRACE(placa);
        f->DbePlacaEnter();
        digita(f->DbePlaca, QLatin1String(placa));
        EXPECT_FALSE(f->DbePlacaExit());
        // The vehicle is new, so the value kept is null, and the text on screen has to go back to
        // empty with it.
        EXPECT_TRUE(f->cdsVeiculos->FieldByName(QStringLiteral("PLACA"))->IsNull());
        EXPECT_TRUE(f->DbePlaca->text().isEmpty());
    }
    // The dialogs are not cleared inside the loop, so this also shows that each plate gave exactly
    // one message, in order.
    EXPECT_EQ(dialogs->texts(), (QStringList{QStringLiteral("A placa deve ter 7 caracteres."),
                                             QStringLiteral("Já existe um veículo com a mesma placa.")}));
}

TEST_F(VeiculoTest, ACodeTakenMeanwhileGivesTheNextOne)
{
    Tfrm_veiculo_tr* f = abre(QStringLiteral("T"));
    // The highest T code is 1, yet 3 is proposed: codes are numbered over both kinds.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // Stands for another user saving code 3 while this window still shows it as its own.
    db.execute(QStringLiteral("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO) VALUES (3, 'T', 'OUT0003', 'OUTRA', 4)"));
    digita(f->DbePlaca, QStringLiteral("NOV0004"));
    digita(f->DbeDescricao, QStringLiteral("AMBULANCIA"));
    digita(f->DbeNumeroPass, QStringLiteral("2"));
    f->btnGravar->click();
    // The message appears because the code changed from 3 to 4; a save that keeps its proposed
    // code shows no dialog, as the save rules test expects.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 4")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DESCRICAO FROM VEICULOS WHERE COD = 4")).toString(), QStringLiteral("AMBULANCIA"));
}

TEST_F(VeiculoTest, DeleteGuards)
{
    // The trip control and the establishments' vehicles, as their registers make them, once they are here.
    criaSeFalta(QStringLiteral("VIAGEM"), QStringLiteral("COD INTEGER NOT NULL PRIMARY KEY, VEICULO INTEGER"));
    criaSeFalta(QStringLiteral("ESTAB_VEICULO"), QStringLiteral("COD INTEGER NOT NULL PRIMARY KEY, VEICULO_COD INTEGER"));
    struct Caso {
        const char* vinculo;   // statement that ties vehicle 1 to something, or empty
        const char* mensagem;  // empty: deleted
    };
    // Each case ties vehicle 1 through one table; a reservation has its own message, the others
    // share one. The case without a link comes last because it removes the vehicle.
    const Caso casos[] = {
        {"INSERT INTO RESERVA (COD, VEICULO) VALUES (1, 1)", "Não pode ser excluído, possue viagem agendada!"},
        {"INSERT INTO VIAGEM (COD, VEICULO) VALUES (1, 1)", "Não pode ser excluído, possue vínculos!"},
        {"INSERT INTO TRDESPESAS (COD, VEICULOS) VALUES (1, 1)", "Não pode ser excluído, possue vínculos!"},
        {"INSERT INTO ESTAB_VEICULO (COD, VEICULO_COD) VALUES (1, 1)", "Não pode ser excluído, possue vínculos!"},
        {"", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vinculo);
        // Emptied each time so that just the current link can refuse, and so that code 1 is free
        // again.
        for (const char* t : {"RESERVA", "VIAGEM", "TRDESPESAS", "ESTAB_VEICULO"}) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        if (*c.vinculo) db.execute(QLatin1String(c.vinculo));
        Tfrm_veiculo_tr* f = abre(QStringLiteral("T"));
        f->cdsVeiculos->Cancel();
        ASSERT_TRUE(f->cdsVeiculos->Locate(QStringLiteral("COD"), 1));
        dialogs->clear();
        // Only the unlinked vehicle gets an answer, as the refusals must come before any question.
        if (!*c.mensagem) dialogs->answer(mbYes);
        f->btnExcluir->click();
        const bool existe = db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VEICULOS WHERE COD = 1")).toInt() == 1;
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(existe);
        } else {
            // The question is the last dialog, so a successful delete is not announced.
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
            EXPECT_FALSE(existe);
        }
    }
}

TEST_F(VeiculoTest, AReadOnlyUserSeesTheLastVehicleWithoutSaveCancelOrDelete)
{
    // A second T vehicle, so that opening on the last row differs from opening on the first: MICRO
    // ONIBUS and not VAN DA SAUDE.
    db.execute(QStringLiteral("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO) VALUES (3, 'T', 'MIC0003', 'MICRO ONIBUS', 20)"));
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Veculo1', 1)"));
    // The two lists tie the menu item named in the permission row to this window, and must be
    // filled before it opens.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Veculo1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frm_veiculo_tr")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    Tfrm_veiculo_tr* f = abre(QStringLiteral("T"));
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    EXPECT_EQ(f->DbeDescricao->text(), QStringLiteral("MICRO ONIBUS"));
}

TEST_F(VeiculoTest, KeyboardTabRunsThePlateCheckAndSpaceTicksActive)
{
    Tfrm_veiculo_tr* f = abre(QStringLiteral("T"));
    f->DbePlaca->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Stops here if the plate does not have the focus, as the keys below would then prove nothing
    // about leaving it.
    ASSERT_EQ(QApplication::focusWidget(), f->DbePlaca);
    QTest::keyClicks(f->DbePlaca, QStringLiteral("AB12"));
    QTest::keyClick(f->DbePlaca, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A placa deve ter 7 caracteres."));
    // The refusal also holds the focus on the plate, which calling the exit handler directly could
    // not show.
    EXPECT_EQ(QApplication::focusWidget(), f->DbePlaca);
    EXPECT_TRUE(f->cdsVeiculos->FieldByName(QStringLiteral("PLACA"))->IsNull());

    f->dbchkAtivo->setFocus(Qt::TabFocusReason);
    // A new vehicle starts as active, so one press of Space unticks it and the record must read N.
    QTest::keyClick(f->dbchkAtivo, Qt::Key_Space);
    EXPECT_EQ(f->cdsVeiculos->FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("N"));
}
