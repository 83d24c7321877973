/*
 * Helpers for data entry screens: two build read-only widgets, three work on a client dataset, and
 * the rest look up names or build SQL text. NomeSegmento goes through NomePorCodigo, which runs
 * the statement on dmConexao's connection, while DomicilioAtual only returns text to embed in a
 * larger query. No state is kept here between calls.
 */
#include "UTerritorio.h"

#include "DataBinding.h"
#include "DataSet.h"
#include "Db.h"
#include "UDMConexao.h"
#include "ULayout.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

namespace Territorio {

QLineEdit* campoNome(QWidget* parent, const char* nome, const QString& acessivel)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAccessibleName(acessivel);
    return e;
}

QTableView* grade(QWidget* parent, const char* nome, TClientDataSet* ds, TDataSetModel*& modelo, const QStringList& campos,
                  const QStringList& titulos)
{
    auto* g = componente<QTableView>(parent, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    modelo = new TDataSetModel(ds, g);
    modelo->SetColumns(campos, titulos);
    // setModel also gives the view its selection model, so the connect below has to come after it.
    g->setModel(modelo);
    // The row the user picks is the dataset's current row (what a choice,
    // a removal or a print of the current row acts on).
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [ds](const QModelIndex& atual) {
        // Rows count from 0 and RecNo from 1, so picking row 4 moves to record 5. Outside browse
        // state the move is skipped, so a pick does not disturb a record being edited or inserted.
        if (atual.isValid() && ds->Active() && ds->State() == TDataSetState::dsBrowse && ds->RecNo() != atual.row() + 1)
            ds->SetRecNo(atual.row() + 1);
    });
    return g;
}

void SoChave(TClientDataSet& ds, const QStringList& chave)
{
    // InKey is overwritten on every field, so one left out of chave loses a mark it had before.
    for (const auto& f : ds.Fields()) f->InKey = chave.contains(f->FieldName, Qt::CaseInsensitive);
}

bool TrocaChaveLista(TClientDataSet* lista, const QString& campo, const QVariant& valor)
{
    for (lista->First(); !lista->Eof(); lista->Next()) {
        lista->Edit();
        lista->SetValue(campo, valor);
        lista->Post();
    }
    return true;
}

bool ListaContem(TClientDataSet* lista, const QString& campo, qint64 valor)
{
    const int i = lista->FieldByName(campo)->Index();
    for (int r = 0; r < lista->RecordCount(); ++r)
        if (lista->RowValue(r, i).toLongLong() == valor) return true;
    return false;
}

QString NomePorCodigo(const QString& sql, const QString& codigo)
{
    bool ok = false;
    // Surrounding blanks are accepted: " 12 " looks up 12, while "12a" or an empty text gives an
    // empty name without running a query.
    const qint64 cod = codigo.trimmed().toLongLong(&ok);
    if (!ok) return QString();
    if (!dmConexao) return QString();
    return dmConexao->SQLConexao.selectValue(sql, {cod}).toString();
}

QString DomicilioAtual(const QString& familia, const QString& coluna, const QString& joins)
{
    // familia is placed in the text as SQL, so it can be a column of the outer query. A null
    // familia_mudou counts as 'N'.
    return QStringLiteral("(select first 1 ") + coluna
        + QStringLiteral(" from domicilio_familia dfa inner join domicilio dma on dma.cod = dfa.cod_domicilio ") + joins
        + QStringLiteral(" where dfa.cod_familia = ") + familia
        + QStringLiteral(" and coalesce(dfa.familia_mudou, 'N') = 'N' order by dma.dt_cadastro desc, dma.cod desc)");
}

QString NomeSegmento(const QString& codigo)
{
    return NomePorCodigo(QStringLiteral("select n.nome from tab_nome n inner join tab_tipo t on t.cod = n.tab_tipo_cod "
                                        "where upper(t.nome) = 'SEGMENTO' and n.ativo = 'S' and n.cod = ?"),
                         codigo);
}

} // namespace Territorio
