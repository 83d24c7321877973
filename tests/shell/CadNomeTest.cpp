// "Cadastros Diversos": each code list is shown by its description, or by
// its key name when it has none.
#include "TestDb.h"

#include "UCad_Nome.h"
#include "UDMGeral.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

namespace {

class CadNomeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }
};

} // namespace

TEST_F(CadNomeTest, AListWithoutDescriptionIsShownByItsName)
{
    struct Caso {
        int cod;
        const char* nome;
        const char* descr;   // nullptr: none
        const char* mostrado;
    };
    const Caso casos[] = {
        {1, "RACA_COR", nullptr, "RACA_COR"},
        {2, "ESCOLARIDADE", "   ", "ESCOLARIDADE"},
        {3, "CARATER_ATENDIMENTO", "Caráter de Atendimento", "Caráter de Atendimento"},
        {4, "TIPO_ATENDIMENTO", "", "TIPO_ATENDIMENTO"},
    };
    for (const Caso& c : casos)
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (?, ?, ?)"),
                   {c.cod, QString::fromUtf8(c.nome), c.descr ? QVariant(QString::fromUtf8(c.descr)) : QVariant()});
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (1, '1 - Branca', 1, 'S', 1)"));

    TfrmCad_Nome f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.FormShow(&f);
    ASSERT_EQ(f.cdsTipo->RecordCount(), 4);
    // The grid lists them in the order of what it shows.
    QStringList grade;
    const QAbstractItemModel* m = f.grdTipo->model();
    for (int r = 0; r < m->rowCount(); ++r) grade << m->data(m->index(r, 0)).toString();
    EXPECT_EQ(grade, (QStringList{QStringLiteral("Caráter de Atendimento"), QStringLiteral("ESCOLARIDADE"),
                                  QStringLiteral("RACA_COR"), QStringLiteral("TIPO_ATENDIMENTO")}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(f.cdsTipo->Locate(QStringLiteral("COD"), c.cod));
        const int itens = c.cod == 1 ? 1 : 0;
        EXPECT_EQ(f.lblTitulo->text(), QString::fromUtf8(c.mostrado) + QStringLiteral(" (%1)").arg(itens));
    }
}
