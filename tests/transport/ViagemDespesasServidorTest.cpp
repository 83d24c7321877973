// Two workstations through a Firebird server on loopback save trip controls
// with their legs and expense entries with their lines at once: each header
// keeps its own code, each leg and line stays on its own header, and a line
// refused by the database leaves neither the entry nor any of its lines.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ULancDespesas.h"
#include "UViagem_Controle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The form saves through the program itself, while outra writes plain SQL to the same database.
// The steps run in sequence: the other station's rows go in after the form has shown its proposed
// code and before it saves, so the collision does not depend on timing.
class ViagemDespesasServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this return
        // dmGeral and servidor would be used after a failed start.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->Administrador = true;
        outra.open(servidor->params(principal));
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN', 12, 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO', '1', 'S')",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'PREFEITURA', 'CAPITAL', 120)",
              "INSERT INTO TRITENS (COD, DESCRICAO, VLRUNITARIO) VALUES (1, 'DIESEL', 10)",
              "INSERT INTO TRITENS (COD, DESCRICAO, VLRUNITARIO) VALUES (2, 'FILTRO', 5.5)"})
            outra.execute(S(sql));
    }
    void TearDown() override
    {
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    template <class T>
    std::unique_ptr<T> abre()
    {
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Qt gives keyboard focus to a widget only in the active window, and the trip test relies
        // on focus moving between fields.
        QApplication::setActiveWindow(f.get());
        return f;
    }
    DbConnection outra;   // the other workstation
};

} // namespace

TEST_F(ViagemDespesasServidorTest, TripControlsSavedAtOnceKeepTheirLegsApart)
{
    auto f = abre<TfrmViagem_Controle>();
    const qint64 proposto = f->dbedtCodigo->text().toLongLong();
    f->dbedtCodVeiculo->setFocus();
    QApplication::processEvents();
    f->dbedtCodVeiculo->setText(S("1"));
    // setText raises textChanged but not textEdited, so the signal is sent by hand to pass for
    // typing. Moving the focus to the memo then makes the field lose it, as when a user leaves it.
    Q_EMIT f->dbedtCodVeiculo->textEdited(S("1"));
    f->memo_descricao->setFocus();
    QApplication::processEvents();
    for (const char* saida : {"06:00", "12:00"}) {
        f->edtCodMotorista->setText(S("1"));
        f->edtCodMotoristaExit();
        f->edt_cod_local->setText(S("1"));
        f->edt_cod_localExit();
        f->msk_data_saida->setText(S("12/06/2030"));
        f->msk_hora_saida->setText(S(saida));
        // Departure at 100 and arrival at 220 match the 120 km of the DISTANCIAS row. The 100 also
        // marks the form's legs, since the other station's legs use 500.
        f->edt_km_saida->setText(S("100"));
        f->msk_data_chegada->setText(S("12/06/2030"));
        f->msk_hora_chegada->setText(S("23:00"));
        f->edt_km_chegada->setText(S("220"));
        f->btnMaisClick();
    }
    // The other workstation saves its trip control under the same code, its
    // legs numbered by the same generator.
    outra.execute(S("INSERT INTO VIAGEM (COD, VEICULO) VALUES (?, 1)"), {proposto});
    for (int i = 0; i < 2; ++i)
        outra.execute(S("INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, KMSAIDA) "
                        "VALUES (GEN_ID(GEN_VIAGEM2, 1), ?, 1, 1, 500)"),
                      {proposto});
    dialogs->clear();
    // The proposed code is taken by now, so the save has to move on: with 7 proposed, the message
    // names 8.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código ") + QString::number(proposto + 1)))
        << dialogs->texts().join(S(" | ")).toStdString();
    // Grouping by trip and KMSAIDA exposes a stray leg: a single one on the wrong header would add
    // a third group.
    EXPECT_EQ(outra.select(S("SELECT CODVIAGEM, KMSAIDA, COUNT(*) FROM VIAGEM2 GROUP BY CODVIAGEM, KMSAIDA ORDER BY CODVIAGEM")),
              (QVector<QVariantList>{{proposto, 500, 2}, {proposto + 1, 100, 2}}));
    EXPECT_EQ(outra.selectValue(S("SELECT COUNT(DISTINCT COD) FROM VIAGEM2")).toInt(), 4);
}

TEST_F(ViagemDespesasServidorTest, ExpenseEntriesSavedAtOnceKeepTheirLinesAndARefusedLineSavesNothing)
{
    auto f = abre<TfrmLancDespesas>();
    // Adds items 1 and 2 to the entry on screen. No quantity is typed, and the checks below expect
    // 1 for both.
    const auto entrada = [&f] {
        f->dbedtVeiculo->setText(S("1"));
        Q_EMIT f->dbedtVeiculo->textEdited(S("1"));
        f->dbedtVeiculoExit();
        for (const char* item : {"1", "2"}) {
            f->edtCodItem->setText(S(item));
            f->edtCodItemExit();
            f->bt_adicionarClick();
        }
    };
    qint64 proposto = f->dbedtCodigo->text().toLongLong();
    entrada();
    outra.execute(S("INSERT INTO TRDESPESAS (COD, VEICULOS) VALUES (?, 1)"), {proposto});
    // Item 1 is also the form's first item, so only the entry code keeps the two lines apart;
    // quantity 9 shows whose line it is.
    outra.execute(S("INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (?, 1, 99, 9)"), {proposto});
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código ") + QString::number(proposto + 1)))
        << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(outra.select(S("SELECT TRDESPESAS, TRITENS, QTD FROM TRDESPESAS2 ORDER BY TRDESPESAS, TRITENS")),
              (QVector<QVariantList>{{proposto, 1, 9.0}, {proposto + 1, 1, 1.0}, {proposto + 1, 2, 1.0}}));

    // The other workstation holds the second line's key: the save is refused whole.
    proposto = f->dbedtCodigo->text().toLongLong();
    entrada();
    // Only a line is inserted, with no TRDESPESAS row, so the entry's own code is still free and
    // the collision falls on item 2, not on the header.
    outra.execute(S("INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (?, 2, 1, 1)"), {proposto});
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.")))
        << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(outra.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS WHERE COD = ?"), {proposto}).toInt(), 0);
    // The one line left is the other station's; a count of 2 would mean that the form's item 1 had
    // stayed behind.
    EXPECT_EQ(outra.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS2 WHERE TRDESPESAS = ?"), {proposto}).toInt(), 1);
    // Still on screen, as typed.
    EXPECT_EQ(f->dbedtCodigo->text().toLongLong(), proposto);
    EXPECT_EQ(f->cdsItemDesp->RecordCount(), 2);
    // One DIESEL at 10 plus one FILTRO at 5.5 gives 15.5, shown with a decimal comma.
    EXPECT_EQ(f->lblTotal->text(), S("Total Geral: 15,50"));
}
