/*
 * Lets the user filter, group and sort the benefits report, then issues it. The constructor builds
 * two filters, by class and by benefit, and the benefit search narrows its list to the class typed
 * in the first. On printing, MontaSQL turns the controls into a query with its parameter list, and
 * btnImprimirClick passes both to the report. The grouping box affects both sides: it fixes the
 * sort order in the query and switches on grouping in the report.
 */
#include "UFiltrosBeneficios.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelBeneficios.h"
#include "URelComum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmFiltrosBeneficios);

TFrmFiltrosBeneficios::TFrmFiltrosBeneficios(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmFiltrosBeneficios"));
    setWindowTitle(QStringLiteral("Relatório de Benefícios"));
    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* g = new QGridLayout(selecao);
    // The class filter is described by data alone: a title, a query and the names of its code and
    // name fields, which must match the columns selected.
    classif.titulo = QStringLiteral("Classe de Benefícios");
    classif.sql = QStringLiteral("Select codigo_tipoben, descricao from TipoBeneficios order by codigo_tipoben");
    classif.campoCodigo = QStringLiteral("codigo_tipoben");
    classif.campoNome = QStringLiteral("descricao");
    classif.tituloNome = QStringLiteral("Descrição");
    classif.larguraNome = 250;
    RelCadastro::CriaFiltro(selecao, g, 0, classif, "chkClassif", QStringLiteral("Tipo Benef:"), "edtCodClassif",
                            "spbtnPesqClass");
    // The benefit filter has a search of its own, because its query depends on the class typed at
    // that moment. It is set before CriaFiltro receives benef.
    benef.pesquisa = [this] { spbtnPesqBenefClick(); };
    RelCadastro::CriaFiltro(selecao, g, 1, benef, "chkBenef", QStringLiteral("Benefício:"), "edtCodBenef",
                            "spbtnPesqBenef");
    chkQuebra = botao<QCheckBox>(this, "chkQuebra", QStringLiteral("Quebrar relatório por Classificação do Benefício"));
    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    // The order of these items has to agree with the orDescricao and orClassificacao constants
    // that MontaSQL compares with the current index.
    rgOrdem->addItems({QStringLiteral("Código Benef."), QStringLiteral("Descrição "), QStringLiteral("Classificação")});
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    BtnFechar = botao<QPushButton>(this, "BtnFechar", QStringLiteral("&Fechar"));
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(chkQuebra, 0, 0, 1, 2);
    opcoes->addWidget(rotulo(QStringLiteral(" Ordenar por "), rgOrdem, this), 1, 0);
    opcoes->addWidget(rgOrdem, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(opcoes);
    principal->addLayout(linhaDeBotoes({btnImprimir, BtnFechar}));
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmFiltrosBeneficios::btnImprimirClick);
    connect(BtnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

QString TFrmFiltrosBeneficios::CondicaoClasse(const QString& textoClasse, const QString& campo)
{
    // No class typed means no condition at all, so the search lists the benefits of every class.
    if (textoClasse.trimmed().isEmpty()) return QString();
    bool ok = false;
    const int classe = textoClasse.trimmed().toInt(&ok);
    // The number is written out again from the converted value, so the typed text itself does not
    // enter the SQL. " 12 " gives "= 12", while "1,2" is not a whole number and gives "= 0".
    return QStringLiteral(" where ") + campo + QStringLiteral(" = ") + QString::number(ok ? classe : 0);
}

void TFrmFiltrosBeneficios::spbtnPesqBenefClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("NomeBen"), QStringLiteral("Descrição Benefício"), QString(), 200);
    pesquisa.AdicionaColuna(QStringLiteral("NomeTip"), QStringLiteral("Classificação do Benefício "), QString(), 120);
    // The condition goes between the join and the order by, so it must bring its own "where" or be
    // empty.
    const QString sql = QStringLiteral("select b.codigo_beneficio as Cod, b.descricao as NomeBen, t.descricao as NomeTip "
                                       "from beneficios b inner join tipobeneficios t on t.codigo_tipoben = b.codigo_tipoben")
        + CondicaoClasse(classif.edit->text(), QStringLiteral("b.codigo_tipoben"))
        + QStringLiteral(" order by b.descricao");
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Benefícios"), QStringLiteral("Cod"), QStringLiteral("NomeBen"), sql, false);
    // An empty code means that nothing was chosen, and the benefit field is left as it was.
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(benef.edit, codigo);
}

QString TFrmFiltrosBeneficios::MontaSQL(QVariantList& params)
{
    // The constant condition 0 = 0 keeps the where clause valid when neither filter adds anything.
    QString sql = QStringLiteral("Select B.VALOR, B.DESCRICAO, B.CODIGO_BENEFICIO, B.CODIGO_TIPOBEN, "
                                 "T.DESCRICAO as DESCRICAO_CLASS from BENEFICIOS B "
                                 "inner join TIPOBENEFICIOS T on T.CODIGO_TIPOBEN = B.CODIGO_TIPOBEN where 0 = 0");
    // Both calls share params, so the values are gathered in the same order as the conditions in
    // the text.
    sql += RelComum::Lista(classif.check, QStringLiteral("T.CODIGO_TIPOBEN"), classif.edit, params);
    sql += RelComum::Lista(benef.check, QStringLiteral("B.CODIGO_BENEFICIO"), benef.edit, params);
    // Grouping by class orders by class, whatever was chosen.
    if (chkQuebra->isChecked()) rgOrdem->setCurrentIndex(orClassificacao);
    // Grouping has already moved the combo to the class order, so the choice on screen changes too
    // and stays that way after printing.
    switch (rgOrdem->currentIndex()) {
    case orDescricao: return sql + QStringLiteral(" order by B.DESCRICAO, T.DESCRICAO");
    // The class code follows its description so that two classes with the same description do not
    // mix their benefits, which would split the groups.
    case orClassificacao: return sql + QStringLiteral(" order by T.DESCRICAO, T.CODIGO_TIPOBEN, B.DESCRICAO");
    // Covers the first item, by code, and also a combo with nothing selected, whose index is -1.
    default: return sql + QStringLiteral(" order by B.CODIGO_BENEFICIO");
    }
}

void TFrmFiltrosBeneficios::btnImprimirClick()
{
    try {
        QVariantList params;
        const QString sql = MontaSQL(params);
        TFrmRelBeneficios rel(this);
        // The report is told about grouping before it is issued, from the same box that made
        // MontaSQL sort by class.
        rel.Agrupa(chkQuebra->isChecked());
        RelComum::Emite(rel, sql, params, windowTitle());
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // An EAbort ends the operation quietly, including one raised while the error is being
        // reported. Without this inner try it would leave the handler and reach Qt's event loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}
