#include "UMenuPrincipal.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct No {
    QAction* Acao;
    QString Pai;  // name of the enclosing group, empty at the top
    int Nivel;
    bool Grupo;
};

void Percorre(const QList<QAction*>& acoes, const QString& pai, int nivel, QList<No>& nos)
{
    for (QAction* acao : acoes) {
        QMenu* menu = acao->menu<QMenu*>();
        nos.append({acao, pai, nivel, menu != nullptr});
        if (menu)
            Percorre(menu->actions(), acao->objectName(), nivel + 1, nos);
    }
}

QList<No> Arvore(QMenuBar& bar)
{
    QList<No> nos;
    Percorre(bar.actions(), QString(), 0, nos);
    return nos;
}

} // namespace

TEST(MenuPrincipal, TreeHasEveryItemAndGroup)
{
    QMenuBar bar;
    MontaMenuPrincipal(&bar);
    const QList<No> nos = Arvore(bar);

    int grupos = 0, proprios = 0, ocultos = 0;
    QMap<int, int> porTag, porNivel;
    QSet<QString> nomes;
    for (const No& no : nos) {
        grupos += no.Grupo;
        proprios += no.Acao->property("Proprio").toBool();
        ocultos += !no.Acao->isVisible();
        ++porTag[no.Acao->property("Tag").toInt()];
        ++porNivel[no.Nivel];
        const QString nome = no.Acao->objectName().toLower();
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_FALSE(nomes.contains(nome)) << nome.toStdString();
        nomes.insert(nome);
        EXPECT_EQ(AchaItemMenu(&bar, no.Acao->objectName().toUpper()), no.Acao);
        if (no.Grupo) // groups open nothing
            EXPECT_TRUE(no.Acao->property("Hint").toString().isEmpty()) << nome.toStdString();
    }
    EXPECT_EQ(nos.size(), 412);
    EXPECT_EQ(grupos, 43);
    EXPECT_EQ(proprios, 24);
    EXPECT_EQ(ocultos, 6);
    EXPECT_EQ(porTag, (QMap<int, int>{{0, 20}, {1, 87}, {2, 297}, {3, 2}, {20, 6}}));
    EXPECT_EQ(porNivel, (QMap<int, int>{{0, 12}, {1, 138}, {2, 221}, {3, 41}}));
    EXPECT_EQ(int(ItensMenuPrincipal().size()), 412);
    EXPECT_EQ(AchaItemMenu(&bar, QStringLiteral("NaoExiste1")), nullptr);

    // Walk numbers: "Controle" is 01 with "Configuração" at 01.01; "Ajuda" is 12.
    const QList<QAction*> topo = bar.actions();
    ASSERT_EQ(topo.size(), 12);
    EXPECT_EQ(topo.first()->objectName(), QStringLiteral("Controle1"));
    EXPECT_EQ(topo.first()->menu<QMenu*>()->actions().first()->text(), QStringLiteral("Configuração"));
    EXPECT_EQ(topo.last()->objectName(), QStringLiteral("Ajuda1"));
    EXPECT_EQ(topo.last()->text(), QStringLiteral("Ajuda"));
}

TEST(MenuPrincipal, ItemsDeepInTheTree)
{
    struct Caso {
        const char* Nome;
        const char* Pai;
        const char* Caption;
        const char* Hint;
        int Tag;
        bool Proprio;
        bool Oculto;
    };
    const Caso casos[] = {
        {"miConferenciaCMI", "Relatrios4", "ConferênciaCMI", "frmSel_CMIConferencia", 2, false, false},
        {"Consultas3", "Relatrios4", "Consultas x Reconsultas com Faltas ", "frmSel_CMIReconsultas", 2, false, false},
        {"ExamesporServidor1", "exa", "Exames por  Servidor", "frmRelExamesServidor", 2, false, false},
        {"ListadeEspera5", "CentraldeMarcao2", "Lista de Espera", "frmSel_ListaEsperaCM", 1, false, false},
        {"ratamentodagua1", "gua2", "Tratamento da Água", "[G_REL]TRATAMENTO", 1, false, false},
        {"Movimentaodoestoque1", "Estoque1", "[REMOVIDO]Movimentação do Estoque Medicamentos", "FrmFiltrosRelMovEstMed", 20, false, true},
        {"EquipesdeSde1", "Famlia1", "[REMOVIDO]Equipes de Saúde", "frm_equipe", 20, false, true},
        {"ListadeEspera2", "CentraldeMarcao1", "Lista de Espera", "frmCentralEspera", 1, true, false},
        {"iposdeVisita1", "Sanitria1", "Tipos de Visita", "[G_CAD]TIPO_VISITA", 2, true, false},
        {"RazoMedicamentos1", "Movimentao1", "Razão Medicam./Material", "frmRazaoMedicam", 0, true, false},
        {"Exportador1", "ExportadorHORUS1", "Exportador", "", 0, true, false},
        {"mniTrocaAlmoxarifado1", "Controle1", "Trocar Almoxarifado", "", 2, true, false},
        {"A41", "PlanilhasSIAB1", "A3", "[PSIAB]A3", 1, false, false},
        {"SadasFennick1", "Processos2", "Distribuição Medicamentos", "[ALMOX]FrmDistribMedic", 1, false, false},
        {"EstoqueMedicamentosMateriais1", "Processos2", "Estoque Medicamentos\\\\Materiais", "frmEstMedMat", 2, false, false},
        {"AlteraPrecoEntrada1", "Processos2", "Altera Preço Entrada", "frmEntradaAlteraPreco", 1, false, false},
        {"Usurios1", "Controle1", "Usuários", "frmUsuarios", 3, false, false},
        {"SIGTAP", "Ajuda1", "Consultar SIGTAP", "", 0, true, false},
        {"Relatrios4", "MarcacaoInterna1", "Relatórios", "", 2, false, false},
    };
    QMenuBar bar;
    MontaMenuPrincipal(&bar);
    QMap<QAction*, No> porAcao;
    for (const No& no : Arvore(bar))
        porAcao.insert(no.Acao, no);

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        QAction* acao = AchaItemMenu(&bar, QString::fromUtf8(c.Nome).toLower());
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(acao->objectName(), QString::fromUtf8(c.Nome));
        EXPECT_EQ(porAcao.value(acao).Pai, QString::fromUtf8(c.Pai));
        EXPECT_EQ(acao->text(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(acao->property("Hint").toString(), QString::fromUtf8(c.Hint));
        EXPECT_EQ(acao->statusTip(), QString::fromUtf8(c.Hint));
        EXPECT_EQ(acao->property("Tag").toInt(), c.Tag);
        EXPECT_EQ(acao->property("Proprio").toBool(), c.Proprio);
        EXPECT_EQ(!acao->isVisible(), c.Oculto);
    }
}

TEST(MenuPrincipal, PrefixedHintsNameKnownLists)
{
    // What the opener accepts behind each prefix.
    const QMap<QString, QStringList> esperado = {
        {QStringLiteral("[G_CAD]"), {"IRREGULARIDADE", "MARCA_VEICULO", "NATUREZA_DENUNCIA", "PARENTESCO", "RELIGIAO",
                                     "SEGMENTO", "TIPO_POCO", "TIPO_PROGRAMA", "TIPO_VISITA", "TRATAMENTO"}},
        {QStringLiteral("[G_REL]"), {"PARENTESCO", "RELIGIAO", "SEGMENTO", "TIPO_POCO", "TRATAMENTO"}},
        {QStringLiteral("[ALMOX]"), {"FrmDistribMedic", "FrmEmprestimoEquip", "FrmEntradaMedicamentos", "FrmSaidaMateriais",
                                     "frmAutorizRetirMedic", "frmDistribMater", "frmEntradaMateriais", "frmRequisMater",
                                     "frmRequisMedic", "frmSaidaMedicamentos", "frmTransferEstoque"}},
        {QStringLiteral("[PSIAB]"), {"A", "A2", "A3", "A4", "B-DIA", "B-GES", "B-HA", "B-TB", "D", "PMA2", "PMA4", "SSA2", "SSA4"}},
    };
    QMap<QString, QStringList> achado;
    for (const TItemMenu& item : ItensMenuPrincipal()) {
        const QString hint = QString::fromUtf8(item.Hint);
        if (hint.startsWith(QLatin1Char('['))) {
            EXPECT_TRUE(esperado.contains(hint.left(7))) << item.Nome;
            achado[hint.left(7)].append(hint.mid(7));
        } else {
            EXPECT_FALSE(hint.contains(QLatin1Char(' ')) || hint.contains(QLatin1Char(']'))) << item.Nome;
        }
        // Withdrawn items are exactly the hidden ones.
        EXPECT_EQ(item.Tag == 20, item.Oculto) << item.Nome;
        EXPECT_EQ(item.Tag == 20, QString::fromUtf8(item.Caption).startsWith(QStringLiteral("[REMOVIDO]"))) << item.Nome;
    }
    for (QStringList& nomes : achado)
        nomes.sort();
    EXPECT_EQ(achado, esperado);
}
