// The code field of a new record shows the next code; clicking into it and
// typing replaces that code in every stock window that proposes one.
#include "DistribuicaoFixture.h"

#include "UCadFornecedor.h"
#include "UClassMed.h"
#include "UEmprestimoEquip.h"
#include "UEntradasMaterial.h"
#include "UEntradasMedicamento.h"
#include "UImplantacao.h"
#include "URequisicaoMaterial.h"
#include "USaidaMedicamentos.h"

#include <QTest>

#include <functional>

using namespace Farmacia;

namespace {

// Each window is opened through abreJanela, which parks it in janela and hands back its code
// field, so one loop can drive windows of unrelated types.
class CodigoPreenchidoTest : public JanelaEstoqueTest {
protected:
    void fecha() override { janela.reset(); }
    template <class T>
    QLineEdit* abreJanela()
    {
        // The local pointer keeps the concrete type because dbedtCodigo is read from T, while
        // janela only knows QWidget. Moving the pointer hands over ownership without moving the
        // window, so the returned field stays valid until janela is reset.
        std::unique_ptr<T> f;
        abre(f);
        QLineEdit* codigo = f->dbedtCodigo;
        janela = std::move(f);
        return codigo;
    }
    std::unique_ptr<QWidget> janela;
};

} // namespace

TEST_F(CodigoPreenchidoTest, AClickIntoTheProposedCodeSelectsIt)
{
    dmConexao->TipoFornecedor = QStringLiteral("Farm");
    const QList<QPair<const char*, std::function<QLineEdit*()>>> janelas{
        {"medicine entry", [this] { return abreJanela<TfrmEntradaMedicamentos>(); }},
        {"material entry", [this] { return abreJanela<TfrmEntradaMateriais>(); }},
        {"medicine exit", [this] { return abreJanela<TfrmSaidaMedicamentos>(); }},
        {"initial load", [this] { return abreJanela<TfrmImplantacao>(); }},
        {"material requisition", [this] { return abreJanela<TfrmRequisMater>(); }},
        {"equipment loan", [this] { return abreJanela<TFrmEmprestimoEquip>(); }},
        {"supplier", [this] { return abreJanela<TfrmCadFornecedor>(); }},
        {"medicine class", [this] { return abreJanela<TfrmClasseMedicam>(); }},
    };
    for (const auto& [nome, abreUma] : janelas) {
        SCOPED_TRACE(nome);
        QLineEdit* codigo = abreUma();
        ASSERT_FALSE(codigo->text().isEmpty());
        // A proposed code of 77 would let the final comparison succeed without any typing having
        // worked.
        ASSERT_NE(codigo->text(), QStringLiteral("77"));
        QTest::mouseClick(codigo, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(codigo->hasFocus());
        QTest::keyClicks(codigo, QStringLiteral("77"));
        // A click that only placed the cursor would leave the old digits beside the typed ones,
        // for example 1277 for a proposed 12.
        EXPECT_EQ(codigo->text(), QStringLiteral("77"));
        // Destroys the window before the next one opens; codigo dangles from here on.
        janela.reset();
    }
}
