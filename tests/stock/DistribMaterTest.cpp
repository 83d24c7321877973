// Dispensing of materials: the balance written in the save's transaction,
// the checks of the header and the items, the link to the attendance sheet,
// the deletion and the receipts.
#include "SaidaFixture.h"

#include "ComprovanteImpressoraGravada.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDistribMater.h"
#include "UEstoque_Insuficiente.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>

using namespace Saidas;

namespace {

class DistribMaterTest : public SaidaTestBase {
protected:
    void fecha() override
    {
        TfrmEstoque_Insuficiente::AoExibir = nullptr;
        form.reset();
    }
    TfrmDistribMater* abre() { return mostra(form); }
    static void paciente(TfrmDistribMater* f, const QString& cod)
    {
        digita(f->dbedtCodPac, cod);
        f->dbedtCodPacExit();
    }
    static void item(TfrmDistribMater* f, const QString& cod, const QString& validade, const QString& lote, const QString& quant)
    {
        f->edtCodMater->setText(cod);
        f->edtCodMaterExit();
        f->edtValidade->setText(validade);
        f->edtLote->setText(lote);
        f->edtQuant->setText(quant);
        f->btnMaisClick();
    }
    int conta(const QString& tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    // A saved dispensing of 4 LUVA (M1) and 2 GAZE (G1) for patient 10.
    qint64 gravaDistribuicao(TfrmDistribMater* f)
    {
        paciente(f, QStringLiteral("10"));
        item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("4"));
        item(f, QStringLiteral("52"), dia(Validade), QStringLiteral("G1"), QStringLiteral("2"));
        f->btnGravarClick();
        return db.selectValue(QStringLiteral("SELECT MAX(COD) FROM DISTRIBMAT")).toLongLong();
    }
    void SetUp() override
    {
        SaidaTestBase::SetUp();
        loteMat(db, 50, QStringLiteral("M1"), Validade, 10);
        loteMat(db, 52, QStringLiteral("G1"), Validade, 5);
    }

    std::unique_ptr<TfrmDistribMater> form;
};

} // namespace

TEST_F(DistribMaterTest, SavingLowersEachBatchAndDeletingGivesItBackWithTheLink)
{
    parametro(db, QStringLiteral("Exigir_Convenio_FAA"), QStringLiteral("S"));
    dmConexao->LogAtivo = true;
    TfrmDistribMater* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Distribuição de Materiais"));
    EXPECT_EQ(f->edtNomeAlmox->text(), QStringLiteral("Central"));
    paciente(f, QStringLiteral("10"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
    // An FAA chosen before the items stays and is written with the save.
    f->edtNFAA->setText(QStringLiteral("77"));
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("4"));
    item(f, QStringLiteral("52"), dia(Validade), QStringLiteral("G1"), QStringLiteral("2"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 2) << shown().toStdString();
    EXPECT_EQ(f->edtNFAA->text(), QStringLiteral("77"));
    f->btnGravarClick();
    EXPECT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 6) << shown().toStdString();
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("G1")), 3);
    const auto d = db.select(QStringLiteral("SELECT COD, CODPA, ALMO, USU FROM DISTRIBMAT"));
    ASSERT_EQ(d.size(), 1);
    const qint64 cod = d[0][0].toLongLong();
    EXPECT_EQ(d[0][1].toInt(), 10);
    EXPECT_EQ(d[0][2].toInt(), 1);
    EXPECT_EQ(d[0][3].toInt(), 1);
    EXPECT_EQ(conta(QStringLiteral("DISTRIBMAT2 WHERE CODDISTR = ") + QString::number(cod)), 2);
    EXPECT_EQ(db.select(QStringLiteral("SELECT ATEND_COD, DISTRIBMAT_COD FROM FAA_DISTRIBMAT")),
              (QVector<QVariantList>{{77, cod}}));
    // A new dispensing starts, without the FAA.
    EXPECT_EQ(f->cdsDistrMater->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(f->edtNFAA->text().isEmpty());

    // The saved one is shown locked, with its FAA; deleting gives each batch back and removes the link.
    f->btnCancelarClick();
    f->cdsDistrMater->Cancel();
    ASSERT_TRUE(f->cdsDistrMater->Locate(QStringLiteral("COD"), cod));
    EXPECT_FALSE(f->dbedtCodPac->isEnabled());
    EXPECT_FALSE(f->btnMais->isEnabled());
    EXPECT_EQ(f->edtNFAA->text(), QStringLiteral("77"));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Distribuição [%1] excluída com sucesso").arg(cod));
    EXPECT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 10);
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("G1")), 5);
    EXPECT_EQ(conta(QStringLiteral("DISTRIBMAT")), 0);
    EXPECT_EQ(conta(QStringLiteral("DISTRIBMAT2")), 0);
    EXPECT_EQ(conta(QStringLiteral("FAA_DISTRIBMAT")), 0);
    // The audit of the save, the balance and the deletion names each table one way.
    EXPECT_EQ(dmConexao->SQLConnLog.select(QStringLiteral("SELECT DISTINCT TABELA FROM LOGAR WHERE UPPER(TABELA) "
                                                          "STARTING WITH 'DISTRIBMAT' ORDER BY 1")),
              (QVector<QVariantList>{{QStringLiteral("DISTRIBMAT")}, {QStringLiteral("DISTRIBMAT2")}}));
}

TEST_F(DistribMaterTest, ABatchAboveTheBalanceAtSaveIsStoppedByTheInsufficientStockDialog)
{
    TfrmDistribMater* f = abre();
    paciente(f, QStringLiteral("10"));
    item(f, QStringLiteral("52"), dia(Validade), QStringLiteral("G1"), QStringLiteral("1"));
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("4"));
    db.execute(QStringLiteral("UPDATE ESTMAT SET QT = 3 WHERE COD = 50"));
    QStringList visto;
    TfrmEstoque_Insuficiente::AoExibir = [&](TfrmEstoque_Insuficiente& d) {
        visto = {d.lblItem->text(), d.edtCodigo->text(), d.edtQuantidade->text(), d.edtSaldo->text()};
    };
    f->btnGravarClick();
    EXPECT_EQ(visto, (QStringList{QStringLiteral("Material.:"), QStringLiteral("50"), QStringLiteral("4"), QStringLiteral("3")}));
    EXPECT_EQ(conta(QStringLiteral("DISTRIBMAT")), 0);
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("G1")), 5);
    EXPECT_EQ(f->cdsItem->RecordCount(), 2);
    EXPECT_EQ(f->cdsDistrMater->State(), TDataSetState::dsInsert);
}

TEST_F(DistribMaterTest, HeaderAndItemChecks)
{
    db.execute(QStringLiteral("INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT) VALUES (52, 'G0', ?, 1, 0)"), {Validade});
    TfrmDistribMater* f = abre();
    // Without a patient name the header refuses.
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente inválido"));
    paciente(f, QStringLiteral("999"));
    EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente inválido"));
    paciente(f, QStringLiteral("11"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente é falecido, impossivel fazer a distribuição."));
    paciente(f, QStringLiteral("10"));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum material incluido, impossivel gravar"));
    struct Caso {
        QString cod, validade, lote, quant, mensagem;
    };
    const QVector<Caso> casos{
        {QStringLiteral("50"), dia(Validade), QStringLiteral("MX"), QStringLiteral("1"), QStringLiteral("Material não está no estoque")},
        {QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("11"),
         QStringLiteral("Quantidade disponivel insuficiente: 10")},
        {QStringLiteral("50"), QStringLiteral("31/02/2030"), QStringLiteral("M1"), QStringLiteral("1"),
         QStringLiteral("Data de validade inválida")},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        item(f, c.cod, c.validade, c.lote, c.quant);
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.mensagem.toStdString();
        EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    }
    f->edtCodMater->setText(QStringLiteral("51"));
    f->edtCodMaterExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código de Material está inativo"));
    f->edtCodMater->setText(QStringLiteral("77"));
    f->edtCodMaterExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe este código de Material"));
    // One batch in stock (G0 has none left): entering the validity fills it.
    f->edtCodMater->setText(QStringLiteral("52"));
    f->edtCodMaterExit();
    f->edtValidadeEnter();
    EXPECT_EQ(f->edtLote->text(), QStringLiteral("G1"));
    EXPECT_EQ(f->edtValidade->text(), dia(Validade));
    EXPECT_EQ(f->edtEstoque->text(), QStringLiteral("5"));
    f->edtQuant->setText(QStringLiteral("7"));
    EXPECT_EQ(f->edtEstoque->text(), QStringLiteral("-2"));
    f->edtLote->setText(QStringLiteral("G0"));
    dialogs->clear();
    f->edtLoteExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum material em estoque para o lote informado."));
    // Twice the same batch: refused.
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("2"));
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("2"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material já incluído."));
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // "Item -" asks first.
    dialogs->answer(mbNo);
    f->btnMenosClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    dialogs->answer(mbYes);
    f->btnMenosClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);
}

TEST_F(DistribMaterTest, RepeatWithdrawalNoticeAndRetroactiveRefusal)
{
    parametro(db, QStringLiteral("Retir_Mater"), QStringLiteral("N"), 30);
    TfrmDistribMater* f = abre();
    gravaDistribuicao(f);
    ASSERT_EQ(conta(QStringLiteral("DISTRIBMAT")), 1) << shown().toStdString();
    paciente(f, QStringLiteral("10"));
    dialogs->clear();
    f->edtCodMater->setText(QStringLiteral("50"));
    f->edtCodMaterExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O paciente já retirou este Material hoje!"));
    // Dated yesterday while the batch moved today: refused.
    f->dbedtDataDistrEnter();
    f->cdsDistrMater->SetValue(QStringLiteral("DATA"), QDate::currentDate().addDays(-1));
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("1"));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                                  "lançamentos destes materiais após a data informada."));
    EXPECT_EQ(conta(QStringLiteral("DISTRIBMAT")), 1);
    f->cdsDistrMater->SetValue(QStringLiteral("DATA"), QDate::currentDate());
    f->btnGravarClick();
    EXPECT_EQ(conta(QStringLiteral("DISTRIBMAT")), 2) << shown().toStdString();
}

TEST_F(DistribMaterTest, ReceiptOnTheReceiptPrinter)
{
    db.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'ADMINISTRADOR' WHERE CODIGO = 1"));
    parametro(db, QStringLiteral("Bematech MP-4000"), QStringLiteral("S"));
    TfrmDistribMater* f = abre();
    const qint64 cod = gravaDistribuicao(f);
    f->btnCancelarClick();
    f->cdsDistrMater->Cancel();
    ASSERT_TRUE(f->cdsDistrMater->Locate(QStringLiteral("COD"), cod));
    RecordingReportOutput paginas;

    // Kind "2": the library, model 5, two copies.
    impressoraNoIni(QStringLiteral("2"), QStringLiteral("COM1"), QStringLiteral("1"));
    {
        ImpressoraGravada imp;
        f->btnImprimirClick();
        EXPECT_EQ(imp.chamadas, (QStringList{QStringLiteral("FechaPorta"), QStringLiteral("Modelo 5"),
                                             QStringLiteral("IniciaPorta COM1")}));
        ASSERT_EQ(imp.textos.size(), 2);
        const QString esperado = QStringLiteral(
            "                     PREFEITURA DE TESTE\r\n"
            " \r\n"
            "                    Retirada de Material\r\n"
            " \r\n"
            "Paciente: 10 - MARIA DA SILVA\r\n"
            "Distribuidor: ADMINISTRADOR\r\n"
            "Material                       Validade  Lote      Quant\r\n"
            "---------------------------------------------------------\r\n"
            "LUVA                          %1 M1           4\r\n"
            "GAZE                          %1 G1           2\r\n"
            "---------------------------------------------------------\r\n"
            "\r\n\r\n\r\n\r\n\r\n"
            "           ---------------------------------------\r\n"
            "                       MARIA DA SILVA\r\n"
            " \r\n\r\n\r\n\r\n\r\n\r\n \r\n\r\n\r\n").arg(dia(Validade));
        EXPECT_EQ(imp.textos[0].toStdString(), esperado.toStdString());
        // A port that does not open: the message, nothing printed, no page receipt.
        imp.chamadas.clear();
        imp.textos.clear();
        imp.abre = 0;
        dialogs->clear();
        f->btnImprimirClick();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Problemas ao abrir a porta de Comunicação."));
        EXPECT_TRUE(imp.textos.isEmpty());
    }
    // Kind "3": nothing printed and no page receipt.
    impressoraNoIni(QStringLiteral("3"), QStringLiteral("COM1"), QStringLiteral("0"));
    {
        ImpressoraGravada imp;
        f->btnImprimirClick();
        EXPECT_TRUE(imp.textos.isEmpty());
        EXPECT_TRUE(imp.chamadas.isEmpty());
    }
    EXPECT_TRUE(paginas.previewed.empty());
    EXPECT_TRUE(paginas.printed.empty());

    // Kind "1": a plain file in the program folder, the two copies after the mode characters.
    impressoraNoIni(QStringLiteral("1"), QStringLiteral("Comprovante_ECF"), QStringLiteral("1"));
    f->btnImprimirClick();
    QFile arquivo(QDir(programFolder).filePath(QStringLiteral("Comprovante_ECF")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(arquivo.readAll());
    const QString copia = QStringLiteral(
        "               PREFEITURA DE TESTE\r\n"
        "\r\n"
        "     Recibo de Distribuicao de Materiais\r\n"
        "\r\n\r\n"
        "Distribuicao: %1\r\n"
        "Data: %2\r\n"
        "Paciente: 10 - MARIA DA SILVA\r\n"
        "Distribuidor:ADMINISTRADOR\r\n"
        "\r\n\r\n"
        "Material              Validade  Lote      Quant\r\n"
        "-----------------------------------------------\r\n"
        "LUVA                 %3 M1            4\r\n"
        "GAZE                 %3 G1            2\r\n"
        "-----------------------------------------------\r\n"
        "\r\n\r\n\r\n"
        "Paciente:______________________________\r\n"
        "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n")
                              .arg(cod)
                              .arg(dia(QDate::currentDate()), dia(Validade));
    EXPECT_EQ(texto.toStdString(), (QStringLiteral("\x0f'") + copia + copia).toStdString());
}

TEST_F(DistribMaterTest, PageReceiptWithoutAReceiptPrinter)
{
    db.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'ADMINISTRADOR', ORGAOEM = 'COREN', REGFUNC = '12345' WHERE CODIGO = 1"));
    RecordingReportOutput paginas;
    TfrmDistribMater* f = abre();
    // Printing right after the save, in two copies.
    f->ChkImprimiDistrib->setChecked(true);
    f->chkImprimir2->setChecked(true);
    gravaDistribuicao(f);
    ASSERT_EQ(paginas.printed.size(), 2u) << shown().toStdString();
    const QString texto = paginas.printed[0]->text();
    for (const QString& t : {QStringLiteral("Comprovante de Retirada de Material - ") + dia(QDate::currentDate()),
                             QStringLiteral("Paciente: 10 - MARIA DA SILVA"), QStringLiteral("Luva de procedimento"),
                             QStringLiteral("Gaze esteril"), QStringLiteral("Assinatura do Paciente"),
                             QStringLiteral("ADMINISTRADOR"), QStringLiteral("COREN 12345")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // A new dispensing is not printed: it must be saved first.
    f->ChkImprimiDistrib->setChecked(false);
    paciente(f, QStringLiteral("10"));
    f->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Primeiro grave a distribuição"));
}

TEST_F(DistribMaterTest, AUserRestrictedToReadingOnlyBrowses)
{
    TfrmDistribMater* f = abre();
    const qint64 cod = gravaDistribuicao(f);
    form.reset();
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'DistribuioMaterial1', 1)"));
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmConexao->MenuNomes << QStringLiteral("DistribuioMaterial1");
    dmConexao->MenuHints << QStringLiteral("[ALMOX]frmDistribMater");
    f = abre();
    for (QWidget* w : std::initializer_list<QWidget*>{f->btnGravar, f->btnCancelar, f->btnExcluir, f->btnMais})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(f->cdsDistrMater->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->dbedtCodigo->text(), QString::number(cod));
    EXPECT_TRUE(f->SalvaPendencias(true));
}

TEST_F(DistribMaterTest, KindOneRefusesAPortThatNamesAnotherFolder)
{
    TfrmDistribMater* f = abre();
    const qint64 cod = gravaDistribuicao(f);
    f->btnCancelarClick();
    f->cdsDistrMater->Cancel();
    ASSERT_TRUE(f->cdsDistrMater->Locate(QStringLiteral("COD"), cod));
    RecordingReportOutput paginas;
    ImpressoraGravada imp;
    for (const char* porta : {"../Comprovante_ECF", "sub/Comprovante_ECF", "C:Comprovante_ECF"}) {
        SCOPED_TRACE(porta);
        impressoraNoIni(QStringLiteral("1"), QLatin1String(porta), QStringLiteral("0"));
        dialogs->clear();
        f->btnImprimirClick();
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Porta da impressora inválida"))) << shown().toStdString();
        EXPECT_FALSE(QFile::exists(QDir(programFolder).filePath(QLatin1String(porta))));
    }
    EXPECT_FALSE(QFile::exists(QDir(programFolder).filePath(QStringLiteral("../Comprovante_ECF"))));
    // Nothing went to the receipt layer, and no page receipt took its place.
    EXPECT_TRUE(imp.textos.isEmpty());
    EXPECT_TRUE(paginas.previewed.empty());
    EXPECT_TRUE(paginas.printed.empty());
    // A port of the receipt layer takes the text itself.
    impressoraNoIni(QStringLiteral("1"), QStringLiteral("LPT2"), QStringLiteral("0"));
    f->btnImprimirClick();
    EXPECT_EQ(imp.chamadas, (QStringList{QStringLiteral("IniciaPorta LPT2"), QStringLiteral("FechaPorta")}));
    ASSERT_EQ(imp.textos.size(), 1);
    EXPECT_TRUE(imp.textos[0].startsWith(QStringLiteral("\x0f'")));
    EXPECT_TRUE(imp.textos[0].contains(QStringLiteral("Recibo de Distribuicao de Materiais")));
    EXPECT_FALSE(QFile::exists(QDir(programFolder).filePath(QStringLiteral("LPT2"))));
}

TEST_F(DistribMaterTest, DeletingGivesTheQuantityBackAlsoToAnExpiredBatch)
{
    TfrmDistribMater* f = abre();
    const qint64 cod = gravaDistribuicao(f);
    ASSERT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 6) << shown().toStdString();
    // The batch has expired since.
    const QDate ontem = QDate::currentDate().addDays(-1);
    db.execute(QStringLiteral("UPDATE ESTMAT SET VALID = ? WHERE COD = 50 AND LOTE = 'M1'"), {ontem});
    db.execute(QStringLiteral("UPDATE DISTRIBMAT2 SET VALID = ? WHERE CODMAT = 50"), {ontem});
    f->btnCancelarClick();
    f->cdsDistrMater->Cancel();
    ASSERT_TRUE(f->cdsDistrMater->Locate(QStringLiteral("COD"), cod));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Distribuição [%1] excluída com sucesso").arg(cod));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QT FROM ESTMAT WHERE COD = 50 AND LOTE = 'M1' AND VALID = ?"), {ontem}).toInt(),
              10);
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("G1")), 5);
    EXPECT_EQ(conta(QStringLiteral("DISTRIBMAT")), 0);
}
