// How a window reads to a screen reader once shown: a combo by its caption
// with its item as the value, the box beside a code by whose name it shows,
// the "..." and "+" buttons by what they do for their row, the end of a
// range, a table by the title of its box, a caption on two lines on one.
#include "UAcessibilidade.h"
#include "ULayout.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QString nome(QWidget* w, QString* valor = nullptr)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i) return QString();
    if (valor) *valor = i->text(QAccessible::Value);
    return i->text(QAccessible::Name);
}

struct Janela {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QLineEdit* cod = nullptr;
    QToolButton* pesq = nullptr;
    QToolButton* cria = nullptr;
    QLineEdit* nomePac = nullptr;
    QLineEdit* idade = nullptr;
    QComboBox* uf = nullptr;
    QLineEdit* ini = nullptr;
    QLineEdit* fim = nullptr;
    QPushButton* agendar = nullptr;
    QTableView* itens = nullptr;
    QComboBox* solto = nullptr;

    Janela()
    {
        QWidget* p = w.get();
        auto* g = new QGridLayout;
        cod = componente<QLineEdit>(p, "edtCodPac");
        pesq = botao<QToolButton>(p, "spbtnPesqPac", S("..."));
        cria = botao<QToolButton>(p, "spbtnCriaPac", S("+"));
        nomePac = componente<QLineEdit>(p, "edtNomePac");
        nomePac->setReadOnly(true);
        idade = componente<QLineEdit>(p, "edtIdade");
        idade->setReadOnly(true);
        g->addWidget(rotulo(S("Paciente:"), cod, p), 0, 0);
        g->addLayout(linhaDe({cod, pesq, cria, nomePac, idade}), 0, 1);
        uf = componente<QComboBox>(p, "cbxUF");
        uf->addItems({S("PR - PARANÁ"), S("SC - SANTA CATARINA")});
        g->addWidget(rotulo(S("UF:"), uf, p), 1, 0);
        g->addWidget(uf, 1, 1);
        ini = componente<QLineEdit>(p, "edtDataIni");
        fim = componente<QLineEdit>(p, "edtDataFim");
        g->addWidget(rotulo(S("Data:"), ini, p), 2, 0);
        g->addLayout(linhaDe({ini, new QLabel(S("a"), p), fim}), 2, 1);
        agendar = botao<QPushButton>(p, "btnAgendarData", S("Agendar\npor Data"));
        g->addWidget(agendar, 3, 1);
        solto = componente<QComboBox>(p, "cbxSolto");
        solto->addItem(S("Todos"));
        g->addWidget(solto, 4, 1);
        auto* caixa = new QGroupBox(S("Itens da Receita"), p);
        itens = componente<QTableView>(caixa, "grdItens");
        (new QVBoxLayout(caixa))->addWidget(itens);
        auto* v = new QVBoxLayout(p);
        v->addLayout(g);
        v->addWidget(caixa);
        w->resize(700, 400);
        w->show();
        QCoreApplication::processEvents();
    }
    static QHBoxLayout* linhaDe(std::initializer_list<QWidget*> ws)
    {
        auto* h = new QHBoxLayout;
        for (QWidget* x : ws) h->addWidget(x);
        return h;
    }
};

} // namespace

TEST(NomesDaJanelaTest, ACombosNameIsItsCaptionAndItsValueTheItemShown)
{
    Janela j;
    QString valor;
    EXPECT_EQ(nome(j.uf, &valor).toStdString(), "UF:");
    EXPECT_EQ(valor.toStdString(), "PR - PARANÁ");
    j.uf->setCurrentIndex(1);
    EXPECT_EQ(nome(j.uf, &valor).toStdString(), "UF:");
    EXPECT_EQ(valor.toStdString(), "SC - SANTA CATARINA");
    // Without a caption it is not announced by its item.
    EXPECT_NE(nome(j.solto).toStdString(), "Todos");
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(j.uf);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::ComboBox);
    ASSERT_GE(i->childCount(), 1);
    EXPECT_EQ(i->child(0)->object(), j.uf->view());
}

TEST(NomesDaJanelaTest, ControlsNoCaptionNamesGetANameFromTheirRow)
{
    Janela j;
    const QString antes = nome(j.nomePac);
    Acessibilidade::NomeiaControles(j.w.get());
    struct Caso {
        QWidget* w;
        const char* nome;
    };
    const Caso casos[] = {
        {j.cod, "Paciente:"},                    // its caption stays as Qt reads it
        {j.nomePac, "Nome do paciente"},         // the box beside the code
        {j.pesq, "Pesquisar paciente"},
        {j.cria, "Incluir paciente"},
        {j.ini, "Data:"},
        {j.fim, "Data final"},                   // the end of the range
        {j.agendar, "Agendar por Data"},         // one line
        {j.itens, "Itens da Receita"},           // the title of its box
    };
    EXPECT_TRUE(antes.isEmpty()) << antes.toStdString();
    for (const Caso& c : casos) EXPECT_EQ(nome(c.w).toStdString(), c.nome) << c.w->objectName().toStdString();
    // A second box on the code's row is not taken for its name box: its
    // window names it.
    EXPECT_NE(nome(j.idade).toStdString(), "Nome do paciente");
    // Names the window gave stay.
    j.pesq->setAccessibleName(S("Pesquisa Pacientes"));
    Acessibilidade::NomeiaControles(j.w.get());
    EXPECT_EQ(nome(j.pesq).toStdString(), "Pesquisa Pacientes");
}

TEST(NomesDaJanelaTest, ACaptionIsSpokenWithoutMnemonicColonOrLineBreak)
{
    const std::pair<const char*, const char*> casos[] = {
        {"&Paciente:", "Paciente"},
        {"Cidade.:", "Cidade"},
        {"Médico Fora\ndo Município:", "Médico Fora do Município"},
        {"Dt. Admissão.", "Dt. Admissão."},
        {"P&&D:", "P&D"},
    };
    for (const auto& [legenda, falado] : casos) EXPECT_EQ(Acessibilidade::Falado(S(legenda)).toStdString(), falado) << legenda;
}

TEST(NomesDaJanelaTest, APageTheWindowHidesIsHiddenFromTheReaderToo)
{
    QWidget w;
    auto* abas = new QTabWidget(&w);
    abas->addTab(new QWidget, S("&Receitas"));
    abas->addTab(new QWidget, S("Procedimentos"));
    abas->addTab(new QWidget, S("Receitas"));
    abas->setTabVisible(2, false);
    (new QVBoxLayout(&w))->addWidget(abas);
    w.show();
    QCoreApplication::processEvents();
    QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(abas->tabBar());
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->role(), QAccessible::PageTabList);
    ASSERT_EQ(barra->childCount(), 3);
    QStringList vistas;
    for (int i = 0; i < barra->childCount(); ++i) {
        QAccessibleInterface* aba = barra->child(i);
        ASSERT_NE(aba, nullptr);
        EXPECT_EQ(aba->role(), QAccessible::PageTab);
        EXPECT_EQ(aba->parent(), barra);
        EXPECT_EQ(barra->indexOfChild(aba), i);
        if (!aba->state().invisible) vistas << aba->text(QAccessible::Name);
    }
    EXPECT_EQ(vistas, QStringList({S("Receitas"), S("Procedimentos")}));
    // Pressed, a tab brings its page to the front; shown again, it is read again.
    barra->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_TRUE(barra->child(1)->state().selected);
    abas->setTabVisible(2, true);
    EXPECT_FALSE(barra->child(2)->state().invisible);
}
