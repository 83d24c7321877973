#include "URelat.h"

#include "Db.h"
#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UPesquisaGerador.h"
#include "UFuncaoConfig.h"
#include "UGenerator.h"

#include <QMenu>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmRelat::TfrmRelat(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(QStringLiteral("frmRelat"));
    setWindowTitle(QStringLiteral("Seleção de documento"));
    tvDocumentos = new QTreeWidget(this);
    tvDocumentos->setHeaderHidden(true);
    tvDocumentos->setRootIsDecorated(true);
    mmObs = new QPlainTextEdit(this);
    mmObs->setReadOnly(true);
    mmObs->setMaximumHeight(60);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnExcluir = new QPushButton(QStringLiteral("Excluir documento"), this);
    btnExpandir = new QPushButton(QStringLiteral("Expandir"), this);
    btnRecolher = new QPushButton(QStringLiteral("Recolher"), this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(btnExpandir);
    topo->addWidget(btnRecolher);
    topo->addStretch();
    topo->addWidget(btnExcluir);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnFechar);
    botoes->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(tvDocumentos);
    v->addWidget(mmObs);
    v->addLayout(botoes);
    resize(420, 480);
    connect(btnOk, &QPushButton::clicked, this, [this] { TListaRel::SelecionaDocumento(*this); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnExcluir, &QPushButton::clicked, this, [this] { ExcluiSelecionado(); });
    connect(btnExpandir, &QPushButton::clicked, tvDocumentos, &QTreeWidget::expandAll);
    connect(btnRecolher, &QPushButton::clicked, tvDocumentos, &QTreeWidget::collapseAll);
    tvDocumentos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvDocumentos, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QTreeWidgetItem* no = tvDocumentos->itemAt(p);
        if (QMenu* m = MenuDoNo(no)) {
            m->exec(tvDocumentos->viewport()->mapToGlobal(p));
            m->deleteLater();
        }
    });
    connect(tvDocumentos, &QTreeWidget::itemDoubleClicked, this, [this] { TListaRel::SelecionaDocumento(*this); });
    connect(tvDocumentos, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* no) {
        mmObs->clear();
        if (!no) return;
        const auto l = m_gerador.SQLConnection().select(QStringLiteral("SELECT COD, OBS FROM GERADOR WHERE NOME = ? ORDER BY COD"),
                                                        {no->text(0)});
        const bool doc = TListaRel::EhDocumento(no) && !l.isEmpty();
        m_gerador.CodigoDocumento = doc ? l[0][0].toLongLong() : 0;
        if (doc) mmObs->setPlainText(l[0][1].toString());
    });
}

QMenu* TfrmRelat::MenuDoNo(QTreeWidgetItem* no)
{
    if (!TListaRel::EhDocumento(no)) return nullptr;
    tvDocumentos->setCurrentItem(no);
    auto* m = new QMenu(this);
    QAction* a = m->addAction(QStringLiteral("Clique para excluir o documento \"") + no->text(0) + QStringLiteral("\"."));
    connect(a, &QAction::triggered, this, [this] { ExcluiSelecionado(); });
    return m;
}

bool TfrmRelat::ExcluiSelecionado()
{
    QTreeWidgetItem* no = tvDocumentos->currentItem();
    if (!TListaRel::EhDocumento(no)) return false;
    // Deleting needs the designer's right.
    if (TFuncaoConfig::VerificaPermissao(QStringLiteral("AbrirGerador1"), QString(), QStringLiteral("1"))) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                         QStringLiteral("Você não tem permissão para excluir documentos do gerador."));
        return false;
    }
    if (Dialogs::message(TMsgIcon::Warning, TGenerator::Titulo(), QStringLiteral("Atenção!\rDeseja excluir o documento?"),
                         mbYes | mbNo, mbNo) != mbYes)
        return false;
    if (!m_gerador.ExcluiDocumento(no->text(0))) return false;
    delete no;
    mmObs->clear();
    return true;
}

void TListaRel::MontaArvore(TfrmRelat& janela)
{
    if (janela.isVisible()) return;
    TGenerator& g = janela.Gerador();
    DbConnection& db = g.SQLConnection();
    QTreeWidget* tv = janela.tvDocumentos;
    tv->clear();
    const QString filtro = g.FiltroCategoria;
    const QString where = filtro.isEmpty() ? QString() : QStringLiteral(" WHERE UPPER(NOME_INTERNO) = UPPER(?)");
    const QVariantList param = filtro.isEmpty() ? QVariantList() : QVariantList{filtro};
    QVector<QVariantList> categorias;
    try {
        categorias = db.select(QStringLiteral("SELECT COD, NOME, CATEGORIA_PAI FROM CATEGORIA") + where +
                                   QStringLiteral(" ORDER BY COD"),
                               param);
    } catch (const DbError&) {
        categorias.clear();
    }
    for (const QVariantList& c : categorias) {
        auto* no = new QTreeWidgetItem(tv, {c[1].toString().trimmed()});
        for (const QVariantList& d :
             db.select(QStringLiteral("SELECT NOME FROM GERADOR WHERE CATEGORIA_COD = ? ORDER BY TIPO, NOME"), {c[0]}))
            new QTreeWidgetItem(no, {d[0].toString().trimmed()});
    }
    // Subcategories under their parents (the first node of each name).
    auto acha = [tv](const QString& texto) -> QTreeWidgetItem* {
        const auto l = tv->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        return l.isEmpty() ? nullptr : l.first();
    };
    QVector<QVariantList> filhas = categorias;
    std::sort(filhas.begin(), filhas.end(), [](const QVariantList& a, const QVariantList& b) {
        return a[2].toLongLong() != b[2].toLongLong() ? a[2].toLongLong() < b[2].toLongLong() : a[1].toString() < b[1].toString();
    });
    for (const QVariantList& c : filhas) {
        if (c[2].isNull()) continue;
        const QString pai = db.selectValue(QStringLiteral("SELECT NOME FROM CATEGORIA WHERE COD = ?"), {c[2]}).toString().trimmed();
        QTreeWidgetItem* no = acha(c[1].toString().trimmed());
        QTreeWidgetItem* noPai = pai.isEmpty() ? nullptr : acha(pai);
        if (!no || !noPai || noPai == no) continue;
        QTreeWidgetItem* tirado = no->parent() ? no->parent()->takeChild(no->parent()->indexOfChild(no))
                                               : tv->takeTopLevelItem(tv->indexOfTopLevelItem(no));
        noPai->addChild(tirado);
        noPai->setExpanded(false);
    }
    g.FiltroCategoria.clear();
}

bool TListaRel::EhDocumento(const QTreeWidgetItem* no) { return no && no->parent() && no->childCount() == 0; }

void TListaRel::SelecionaDocumento(TfrmRelat& janela)
{
    QTreeWidgetItem* no = janela.tvDocumentos->currentItem();
    if (!EhDocumento(no)) return;
    TGenerator& g = janela.Gerador();
    g.FechaDocumento();
    const auto l = g.SQLConnection().select(
        QStringLiteral("SELECT G.TIPO, G.COD, G.NOME, G.OBS, C.NOME, C.COD FROM GERADOR G "
                       "LEFT JOIN CATEGORIA C ON C.COD = G.CATEGORIA_COD WHERE G.NOME = ? ORDER BY G.COD"),
        {no->text(0)});
    if (l.isEmpty()) {
        g.NomeDocumento.clear();
        g.CodigoDocumento = 0;
    } else {
        janela.mmObs->setPlainText(l[0][3].toString());
        g.TipoDocumento = l[0][0].toInt() == 2 ? 2 : 1;
        g.CodigoDocumento = l[0][1].toLongLong();
        g.NomeDocumento = l[0][2].toString().trimmed();
        g.Categoria.Nome = l[0][4].toString();
        g.Categoria.Codigo = l[0][5].toLongLong();
    }
    janela.accept();
}

namespace {
// The selection and search windows are opened by name too; they work on the
// program's engine.
const bool registrados = [] {
    TClassRegistry::Registra(QStringLiteral("TfrmRelat"), []() -> QWidget* {
        return TGenerator::Instancia() ? new TfrmRelat(*TGenerator::Instancia()) : nullptr;
    });
    TClassRegistry::Registra(QStringLiteral("TfrmPesquisaGerador"), []() -> QWidget* {
        return TGenerator::Instancia() ? new TfrmPesquisaGerador(*TGenerator::Instancia()) : nullptr;
    });
    return true;
}();
} // namespace
