// Printouts of a medicine dispensing: the page receipts, the receipt
// printer's kinds "1" (text file) and "2" (drawn on the default printer),
// the generator's document and the authentication line.
#include "DistribuicaoFixture.h"

#include "ComprovanteImpressoraGravada.h"
#include "FakeReportGenerator.h"
#include "ReceiptPrinter.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UComprovanteEstoque.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Farmacia;

namespace {

const QDate Validade1 = QDate::currentDate().addMonths(6);
const QString Hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
const QString Valid = Validade1.toString(QStringLiteral("dd/MM/yyyy"));

class DistribMedicImpressaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        dmConexao->PrefeituraNome = QStringLiteral("PREFEITURA DE TESTE");
        cria(db);
        lote(db, 5, QStringLiteral("L1"), Validade1, 20);
        db.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'FARMACEUTICA ANA PAULA', ORGAOEM = 'CRF', REGFUNC = '123' "
                                  "WHERE CODIGO = 1"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TfrmDistribMedic* abre() { return Farmacia::abre(form); }
    // A dispensing of 2 DIPIRONA to patient 10, saved; the window back on it.
    qint64 salvaEVolta(TfrmDistribMedic* f)
    {
        preenche(f, QStringLiteral("10"));
        item(f, QStringLiteral("5"), QStringLiteral("2"));
        f->btnGravarClick();
        const qint64 cod = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM DISTRIB")).toLongLong();
        db.execute(QStringLiteral("UPDATE DISTRIB SET HORA = '10:15:00' WHERE COD = ?"), {cod});
        f->cdsDistrMedic->Cancel();
        EXPECT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), cod));
        dialogs->clear();
        return cod;
    }
    QString arquivo(const QString& nome) { return QDir(TdmConexao::PastaPrograma()).filePath(nome); }
    QByteArray le(const QString& nome)
    {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<TfrmDistribMedic> form;
};

} // namespace

TEST_F(DistribMedicImpressaoTest, WithoutAReceiptPrinterTheButtonsPreviewTheOneAndTwoCopyReceipts)
{
    RecordingReportOutput saida;
    TfrmDistribMedic* f = abre();
    const qint64 cod = salvaEVolta(f);
    f->btn1ViaClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(saida.printedDefault.empty());
    EXPECT_TRUE(f->dbedtCodAlmox->isReadOnly());
    const QString um = saida.previewed[0]->text();
    for (const QString& t : {QStringLiteral("Comprovante de Retirada de Medicamento"), QStringLiteral("Código: %1").arg(cod),
                             QStringLiteral("Data: ") + Hoje, QStringLiteral("Responsavel: 10 - MARIA DA SILVA"),
                             QStringLiteral("Usuário: 1 - FARMACEUTICA ANA PAULA"), QStringLiteral("CRF 123"),
                             QStringLiteral("Assinatura do Responsavel")})
        EXPECT_TRUE(um.contains(t)) << t.toStdString() << "\n" << um.toStdString();
    EXPECT_EQ(saida.previewed[0]->columnTitles(),
              (QStringList{QStringLiteral("Codigo"), QStringLiteral("Medicamento"), QStringLiteral("Lote"),
                           QStringLiteral("Validade"), QStringLiteral("Quantidade")}));
    EXPECT_EQ(saida.previewed[0]->detailRows(),
              (QVector<QStringList>{{QStringLiteral("5"), QStringLiteral("Dipirona 500mg"), QStringLiteral("L1"), Valid,
                                     QStringLiteral("2")}}));

    f->btn2ViasClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    const QString dois = saida.previewed[1]->text();
    EXPECT_EQ(saida.previewed[1]->pageCount(), 1);
    const QString cabecalho = QStringLiteral("Código: %1    Data: %2    Paciente: 10 - MARIA DA SILVA").arg(cod).arg(Hoje);
    for (const QString& t : {QStringLiteral("Comprovante de Retirada de Medicamento"), cabecalho,
                             QStringLiteral("Dipirona 500mg"),
                             QStringLiteral("Distribuidor: 1 - FARMACEUTICA ANA PAULA    CRF 123"),
                             QStringLiteral("Assinatura do Paciente")})
        EXPECT_EQ(dois.count(t), 2) << t.toStdString() << "\n" << dois.toStdString();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DistribMedicImpressaoTest, ANewDispensingIsSavedFirstAndThePrintAfterTheSaveFollowsTheParameter)
{
    RecordingReportOutput saida;
    TfrmDistribMedic* f = abre();
    // Nothing listed.
    f->btn1ViaClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Sem dados para emitir.")});
    EXPECT_EQ(f->cdsDistrMedic->State(), TDataSetState::dsInsert);
    // A new dispensing is saved by the button, then nothing prints.
    preenche(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QStringLiteral("2"));
    dialogs->clear();
    f->btn2ViasClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB")).toInt(), 1);
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 18);
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Sem dados para emitir.")});
    EXPECT_TRUE(saida.previewed.empty());

    // "Imprimir após gravar": the one-copy receipt goes to the printer, then a new dispensing.
    f->btnCancelarClick();
    f->ChkImprimiDistrib->setChecked(true);
    preenche(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    f->btnGravarClick();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM DISTRIB")).toLongLong();
    ASSERT_EQ(saida.printedDefault.size(), 1u) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_TRUE(saida.printedDefault[0]->text().contains(QStringLiteral("Código: %1").arg(cod)));
    EXPECT_EQ(f->cdsDistrMedic->State(), TDataSetState::dsInsert);

    // With Distrib_Quick "S" the save prints the generator's document instead.
    parametro(db, QStringLiteral("Distrib_Quick"), QStringLiteral("S"));
    FakeReportGenerator gerador;
    f = abre();
    f->ChkImprimiDistrib->setChecked(true);
    preenche(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    f->btnGravarClick();
    const qint64 cod2 = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM DISTRIB")).toLongLong();
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    const FakeReportGenerator::Chamada& c = gerador.chamadas[0];
    EXPECT_EQ(c.tela, QStringLiteral("frmDistribMedic"));
    EXPECT_EQ(c.controle, QStringLiteral("btnComprovante"));
    EXPECT_EQ(c.parametros, QStringList{QStringLiteral("CODIGO")});
    EXPECT_EQ(c.valores, QVariantList{QString::number(cod2)});
    EXPECT_EQ(saida.printedDefault.size(), 1u);
    Q_EMIT f->pmComprov->aboutToShow();
    ASSERT_EQ(gerador.conta(QStringLiteral("MontaMenuModelos")), 1);
    EXPECT_EQ(gerador.chamadas.last().categoria, QStringLiteral("Comprovante"));
    EXPECT_EQ(gerador.chamadas.last().popup, f->pmComprov);
}

TEST_F(DistribMedicImpressaoTest, KindOneWritesTheTextReceiptToAFileOfTheProgramFolder)
{
    RecordingReportOutput saida;
    parametro(db, QStringLiteral("Coluna_ECF_Distr"), QString(), 40);
    impressoraNoIni(QStringLiteral("1"), QStringLiteral("Comprovante_ECF"), QStringLiteral("1"));
    TfrmDistribMedic* f = abre();
    EXPECT_EQ(f->ColunaECFDistr, 40);
    const qint64 cod = salvaEVolta(f);
    f->btn1ViaClick();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_TRUE(saida.printedDefault.empty());
    TComprovanteEstoque::TDistribuicao d;
    d.Codigo = QString::number(cod);
    d.Data = Hoje;
    d.Hora = QStringLiteral("10:15:00");
    d.CodigoPaciente = QStringLiteral("10");
    d.NomePaciente = QStringLiteral("MARIA DA SILVA");
    d.Usuario = QStringLiteral("FARMACEUTICA ANA PAULA");
    d.Itens = {{QStringLiteral("DIPIRONA"), Valid, QStringLiteral("L1"), QStringLiteral("2")}};
    const QString via = TComprovanteEstoque::TextoDistribuicaoMedicamento(QStringLiteral("PREFEITURA DE TESTE"), d, 40);
    EXPECT_TRUE(via.contains(QStringLiteral("Descrição do Medicamento\r\n") + QString(40, QLatin1Char('-'))
                             + QStringLiteral("\r\nDIPIRONA") + QString(32, QLatin1Char(' ')) + QStringLiteral("\r\n Qtd: 2 Valid: ")
                             + Valid + QStringLiteral(" Lote: L1        \r\n")));
    EXPECT_EQ(le(QStringLiteral("Comprovante_ECF.txt")),
              TReceiptPrinter::CodePage850(QStringLiteral("\x0F'\r\n") + via + via));

    // A port naming another folder writes nothing.
    impressoraNoIni(QStringLiteral("1"), QStringLiteral("../fora"), QStringLiteral("0"));
    f->btn1ViaClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Porta da impressora inválida: ../fora.txt")));
    EXPECT_FALSE(QFile::exists(QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("../fora.txt"))));
    EXPECT_TRUE(saida.previewed.empty());
    // A kind the program does not know prints nothing, and no page receipt either.
    impressoraNoIni(QStringLiteral("3"), QStringLiteral("Comprovante_ECF"), QStringLiteral("0"));
    dialogs->clear();
    f->btn1ViaClick();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(DistribMedicImpressaoTest, KindTwoDrawsTheReceiptOnTheDefaultPrinterOncePerCopy)
{
    RecordingReportOutput saida;
    ImpressoraGravada impressora;
    impressoraNoIni(QStringLiteral("2"), QStringLiteral("LPT1"), QStringLiteral("1"));
    TfrmDistribMedic* f = abre();
    salvaEVolta(f);
    impressora.chamadas.clear();
    f->btn2ViasClick();
    EXPECT_EQ(impressora.chamadas,
              (QStringList{QStringLiteral("FechaPorta"), QStringLiteral("Modelo 4"), QStringLiteral("IniciaPorta LPT1")}));
    EXPECT_TRUE(impressora.textos.isEmpty());
    EXPECT_TRUE(saida.previewed.empty());
    ASSERT_EQ(saida.printedDefault.size(), 2u) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saida.printedDefault[0]->text(), saida.printedDefault[1]->text());
    const QStringList esperado{
        QString(),
        QStringLiteral(" PREFEITURA DE TESTE"),
        QStringLiteral(" "),
        QString(19, QLatin1Char(' ')) + QStringLiteral("Retirada de Medicamento"),
        QStringLiteral(" "),
        QStringLiteral("Data: ") + Hoje + QStringLiteral("  Hora: 10:15:00"),
        QStringLiteral("Paciente: 10 - MARIA DA SILVA"),
        QStringLiteral("Distribuidor: FARMACEUTICA ANA PAULA"),
        QString(65, QLatin1Char('-')),
        QStringLiteral("Medicamento:"),
        QStringLiteral("DIPIRONA"),
        QStringLiteral("Validade: ") + Valid + QStringLiteral(" Lote: L1 Quant.: 2"),
        QString(65, QLatin1Char('-')),
        QString(), QString(), QString(), QString(), QString(),
        QString(13, QLatin1Char(' ')) + QString(44, QLatin1Char('-')),
        QString(23, QLatin1Char(' ')) + QStringLiteral("MARIA DA SILVA"),
        QStringLiteral(" "), QString(), QString(), QString(), QString(), QString(), QStringLiteral(" "), QString(), QString()};
    EXPECT_EQ(f->mmImpressao->toPlainText().split(QLatin1Char('\n')), esperado);
    QStringList impresso;
    for (int p = 0; p < saida.printedDefault[0]->pageCount(); ++p) impresso += saida.printedDefault[0]->pageLines(p);
    QStringList comTexto;
    for (const QString& l : esperado)
        if (!l.trimmed().isEmpty()) comTexto << l;
    QStringList impressoComTexto;
    for (const QString& l : impresso)
        if (!l.trimmed().isEmpty()) impressoComTexto << l;
    EXPECT_EQ(impressoComTexto, comTexto);
}

TEST_F(DistribMedicImpressaoTest, TheAuthenticationLineGoesToTheConfiguredPrinterOnly)
{
    ImpressoraGravada impressora;
    TfrmDistribMedic* f = abre();
    const qint64 cod = salvaEVolta(f);
    const QString linha = Hoje + QStringLiteral(" Distr:%1 Pac:10 Usu:FARMACEUTI").arg(cod);
    // No printer kind: nothing.
    impressora.chamadas.clear();
    f->btnAutenticarClick();
    EXPECT_TRUE(impressora.chamadas.isEmpty());
    EXPECT_TRUE(impressora.textos.isEmpty());
    // Kind "2": one FormataTX call, whatever the copies.
    impressoraNoIni(QStringLiteral("2"), QStringLiteral("COM1"), QStringLiteral("1"));
    f->btnAutenticarClick();
    EXPECT_EQ(impressora.chamadas,
              (QStringList{QStringLiteral("FechaPorta"), QStringLiteral("Modelo 4"), QStringLiteral("IniciaPorta COM1")}));
    EXPECT_EQ(impressora.textos, QStringList{linha});
    // Kind "1": a plain file of the program folder, or a port of the receipt layer.
    impressoraNoIni(QStringLiteral("1"), QStringLiteral("Autentica.txt"), QStringLiteral("0"));
    f->btnAutenticarClick();
    EXPECT_EQ(le(QStringLiteral("Autentica.txt")), TReceiptPrinter::CodePage850(QStringLiteral("\x0F'") + linha));
    impressora.chamadas.clear();
    impressora.textos.clear();
    impressoraNoIni(QStringLiteral("1"), QStringLiteral("LPT2"), QStringLiteral("0"));
    f->btnAutenticarClick();
    EXPECT_EQ(impressora.chamadas, (QStringList{QStringLiteral("IniciaPorta LPT2"), QStringLiteral("FechaPorta")}));
    EXPECT_EQ(impressora.textos, QStringList{QStringLiteral("\x0F'") + linha});
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("LPT2"))));
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
}

// The items grid shows its columns and the lines typed and saved; a saved
// dispensing browsed back with "<" shows its patient and prints his name.
TEST_F(DistribMedicImpressaoTest, TheGridAndADispensingBrowsedBackShowAndPrintWhatWasDispensed)
{
    RecordingReportOutput saida;
    TfrmDistribMedic* f = abre();
    QAbstractItemModel* grade = f->dbgItens->model();
    ASSERT_NE(grade, nullptr);
    const auto linhas = [grade] {
        QVector<QStringList> r;
        for (int l = 0; l < grade->rowCount(); ++l) {
            QStringList c;
            for (int k = 0; k < grade->columnCount(); ++k) c << grade->index(l, k).data().toString();
            r << c;
        }
        return r;
    };
    QStringList titulos;
    for (int k = 0; k < grade->columnCount(); ++k) titulos << grade->headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Medicamento"), QStringLiteral("Lote"),
                                    QStringLiteral("Validade"), QStringLiteral("Quant."), QStringLiteral("Dias"),
                                    QStringLiteral("MIP")}));
    EXPECT_EQ(f->dbgItens->horizontalHeader()->count(), 7);
    const QStringList linha{QStringLiteral("5"), QStringLiteral("DIPIRONA"), QStringLiteral("L1"), Valid,
                            QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("S")};
    // Typed, before the save.
    preenche(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QStringLiteral("2"));
    EXPECT_EQ(linhas(), QVector<QStringList>{linha}) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    f->btnGravarClick();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM DISTRIB")).toLongLong();
    ASSERT_GT(cod, 0) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // The new dispensing that follows has an empty grid.
    EXPECT_EQ(grade->rowCount(), 0);
    // Browsed back: the saved one with its patient and its lines.
    dialogs->clear();
    f->btnPriorClick();
    ASSERT_EQ(f->cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsLargeInt(), cod);
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f->edtNascimento->text(), QStringLiteral("01/05/1980"));
    EXPECT_EQ(linhas(), QVector<QStringList>{linha});
    f->btn1ViaClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(saida.previewed[0]->text().contains(QStringLiteral("Responsavel: 10 - MARIA DA SILVA")))
        << saida.previewed[0]->text().toStdString();
    // A name the screen lost meanwhile comes from the stored dispensing.
    f->edtNomePac->clear();
    f->btn1ViaClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_TRUE(saida.previewed[1]->text().contains(QStringLiteral("Responsavel: 10 - MARIA DA SILVA")))
        << saida.previewed[1]->text().toStdString();
}
