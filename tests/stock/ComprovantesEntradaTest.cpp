// Printing of entries: the voucher's subtotals and the receipt on the
// receipt printer (through a recording printer).
#include "EntradasFixture.h"

#include "IniFile.h"
#include "ReceiptPrinter.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UComprovanteEstoque.h"
#include "UConfigSistema.h"

using namespace Entradas;

namespace {

class ImpressoraGravada : public IReceiptPrinter {
public:
    ImpressoraGravada() { m_anterior = SetReceiptPrinter(this); }
    ~ImpressoraGravada() override { SetReceiptPrinter(m_anterior); }
    int IniciaPorta(const QString& porta) override
    {
        chamadas << QStringLiteral("IniciaPorta ") + porta;
        return 1;
    }
    int FechaPorta() override
    {
        chamadas << QStringLiteral("FechaPorta");
        return 1;
    }
    int ConfiguraModeloImpressora(int modelo) override
    {
        chamadas << QStringLiteral("Modelo %1").arg(modelo);
        return 1;
    }
    int FormataTX(const QString& texto, int, int, int, int, int) override
    {
        textos << texto;
        return resultado;
    }
    QStringList chamadas, textos;
    int resultado = 1;

private:
    IReceiptPrinter* m_anterior = nullptr;
};

class ComprovantesEntradaTest : public EntradaTestBase {
protected:
    void configIni(const QString& porta, const QString& duasVias)
    {
        TIniFile ini(TfrmConfigSistema::ArquivoConfigIni());
        ini.WriteString(QStringLiteral("Impressora"), QStringLiteral("Porta"), porta);
        ini.WriteString(QStringLiteral("Impressora"), QStringLiteral("DuasVias"), duasVias);
    }
};

} // namespace

TEST_F(ComprovantesEntradaTest, MovementReceiptText)
{
    const QVector<TComprovanteEstoque::TLinha> itens{
        {QStringLiteral("DIPIRONA 500MG COMPRIMIDO REVESTIDO CX"), QStringLiteral("31/12/2030"), QStringLiteral("A1"),
         QStringLiteral("100")},
        {QStringLiteral("AAS"), QStringLiteral("01/01/2099"), QStringLiteral("SL"), QStringLiteral("123456")}};
    const QString texto = TComprovanteEstoque::TextoMovimento(
        QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("Entrada de Medicamentos"),
        QStringLiteral("Medicamento                     Validade  Lote      Quant"), QStringLiteral("02/03/2026"),
        QStringLiteral("MASTER"), itens);
    const QString esperado = QStringLiteral(
        "                     PREFEITURA DE TESTE\r\n"
        "\r\n"
        "                   Entrada de Medicamentos\r\n"
        "\r\n"
        "Data: 02/03/2026\r\n"
        "Distribuidor: MASTER\r\n"
        "Medicamento                     Validade  Lote      Quant\r\n"
        "---------------------------------------------------------\r\n"
        "DIPIRONA 500MG COMPRIMIDO REV 31/12/2030 A1         100\r\n"
        "AAS                           01/01/2099 SL       123456\r\n"
        "---------------------------------------------------------\r\n"
        "\r\n\r\n\r\n\r\n\r\n"
        "           ---------------------------------------\r\n"
        " \r\n\r\n\r\n\r\n\r\n\r\n \r\n\r\n\r\n");
    EXPECT_EQ(texto, esperado) << texto.toStdString();
    EXPECT_EQ(TComprovanteEstoque::Centraliza(QString(62, QLatin1Char('x'))), QString(60, QLatin1Char('x')));
    EXPECT_EQ(TComprovanteEstoque::Centraliza(QString(61, QLatin1Char('x'))), QString(61, QLatin1Char('x')));
}

TEST_F(ComprovantesEntradaTest, EntryReceiptGoesToTheReceiptPrinterTwiceOrFailsOnce)
{
    parametro(db, QStringLiteral("Bematech_Entrada_Med"), QStringLiteral("S"));
    configIni(QStringLiteral("COM1"), QStringLiteral("1"));
    ImpressoraGravada impressora;
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    item(f, QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("A1"), dia(Validade));
    f->btnImprimirClick();   // saves it first, then prints it
    ASSERT_EQ(impressora.textos.size(), 2) << shown().toStdString();
    EXPECT_EQ(impressora.textos[0], impressora.textos[1]);
    EXPECT_EQ(impressora.chamadas, (QStringList{QStringLiteral("FechaPorta"), QStringLiteral("Modelo 4"),
                                                QStringLiteral("IniciaPorta COM1")}));
    EXPECT_TRUE(impressora.textos[0].contains(QStringLiteral("DIPIRONA                      ") + dia(Validade)
                                              + QStringLiteral(" A1           7\r\n")))
        << impressora.textos[0].toStdString();
    EXPECT_TRUE(impressora.textos[0].contains(QStringLiteral("Data: ") + dia(QDate::currentDate())));

    impressora.textos.clear();
    impressora.resultado = 0;
    dialogs->clear();
    f->btnImprimirClick();
    EXPECT_EQ(impressora.textos.size(), 1);
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Problemas na impressão do texto.\r\nPossíveis causas: "
                                                           "Impressora desligada, off-line ou sem papel")});
}

TEST_F(ComprovantesEntradaTest, VoucherSubtotalsUseTheValueAsListed)
{
    db.execute(QStringLiteral("UPDATE CONFIG SET DECIMAL_ENTRADA_VLR_UNIT = 2"));
    RecordingReportOutput saida;
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    item(f, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1,23456"), QStringLiteral("A1"), dia(Validade));
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << shown().toStdString();
    const QString texto = saida.lastPreviewed()->text();
    EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Entrada de Medicamentos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1,2346"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("3,69"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 3,69"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Doação")));
}
