// The transfer receipt: filled by its caller from a stored transfer, opened
// by its name like every window.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "LayoutRegistry.h"
#include "ReportDocument.h"
#include "URel_TransferComprov.h"
#include "UFuncaoConfig.h"

namespace {

class ComprovanteTransferenciaTest : public RelEstoqueTest {};

} // namespace

TEST_F(ComprovanteTransferenciaTest, PrintsTheTransferItsItemsAndTheUser)
{
    medic(1, "DIPIRONA 500MG", 1, 0.1);
    medic(2, "AMOXICILINA 500MG", 1, 0.3);
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("insert into transfer (cod, data, remet, destin, tipoitens) values (77, '2026-03-02', 1, 2, 'Medicamento')");
    x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (77, 1, 'L-01', '2027-05-31', 40)");
    // The doubled quote is SQL escaping: the lot is stored as AX'9 and has to reach the printed
    // line in that form.
    x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (77, 2, 'AX''9', '2026-12-31', 12)");

    TfrmRel_TransferComprov rel;
    // The heading is printed from these fields as the caller fills them; the query below reads
    // transfer2 and medic, not the transfer row.
    rel.qrlblCodigo = S("77");
    rel.qrlblData = S("02/03/2026");
    rel.qrlblAlmoxOrig = S("CENTRAL");
    rel.qrlblAlmoxDest = S("FARMACIA NORTE");
    rel.QrpLblUsuario = S("JOANA PEREIRA");
    // The inner join drops an item with no medic row, which is why both medicines are registered
    // first. Sorting by nomeabr puts AMOXICILINA first although it has the higher code.
    rel.sdsImpressaoCommandText = S("select t2.item, m.nomeabr, t2.quant, t2.valid, t2.lote from transfer2 t2"
                                    " inner join medic m on m.cod = t2.item where t2.codtransfer = ? order by m.nomeabr");
    rel.sdsImpressaoParams = {77};
    const auto doc = rel.Gera(db);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList l = linhas(*doc);
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(S("Relatório de Transferência")));
    EXPECT_TRUE(texto.contains(S("Código: | 77"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Data: | 02/03/2026"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Almoxarifado Origem: | CENTRAL")));
    EXPECT_TRUE(texto.contains(S("Almoxarifado Destino: | FARMACIA NORTE")));
    EXPECT_TRUE(texto.contains(S("Código | Descrição | Quantidade | Validade | Número Lote")));
    EXPECT_EQ(comecandoPor(l, S("2 | AMOXICILINA")), QStringList{S("2 | AMOXICILINA 500MG | 12 | 31/12/2026 | AX'9")});
    EXPECT_EQ(comecandoPor(l, S("1 | DIPIRONA")), QStringList{S("1 | DIPIRONA 500MG | 40 | 31/05/2027 | L-01")});
    EXPECT_LT(texto.indexOf(S("AMOXICILINA")), texto.indexOf(S("DIPIRONA")));
    // indexOf gives -1 for absent text, so this also fails when the user's name is not printed at
    // all.
    EXPECT_GT(texto.indexOf(S("JOANA PEREIRA")), texto.indexOf(S("DIPIRONA")));
}

TEST_F(ComprovanteTransferenciaTest, OpensByItsName)
{
    ASSERT_TRUE(TClassRegistry::Existe(S("TfrmRel_TransferComprov")));
    // The registry key carries the leading T of the class; CriaForm takes the name without it, and
    // the window bears that shorter name. The test owns the widget it gets back, hence the delete.
    QWidget* w = TFuncaoConfig::CriaForm(S("frmRel_TransferComprov"), false, true, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), S("frmRel_TransferComprov"));
    delete w;
}
