// Small helpers shared by the files of the consultation window.
#pragma once

#include "DataBinding.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ULayout.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>

namespace consulta_interno {

inline QDate dataSessao() { return dmGeral ? dmGeral->DataSessao : QDate::currentDate(); }
inline QString usuario() { return dmGeral ? dmGeral->CodigoUsuario : QString(); }
inline QString unidadeSessao() { return dmConexao ? dmConexao->CodigoUnidade : QString(); }

inline qint64 codigoDe(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

inline bool emEdicao(TClientDataSet* ds)
{
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

inline void reabre(TClientDataSet* ds, const QVariant& parametro)
{
    ds->Close();
    ds->SetParams({parametro});
    ds->Open();
}

inline QToolButton* botaoPesquisa(QWidget* pai, const char* nome)
{
    auto* b = componente<QToolButton>(pai, nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

inline QPlainTextEdit* memo(QWidget* pai, const char* nome, bool leitura = false)
{
    auto* m = componente<QPlainTextEdit>(pai, nome);
    m->setReadOnly(leitura);
    return m;
}

// A list the window only reads (kept out of the base form's save of all
// datasets), on the session's connection.
inline TClientDataSet* listaLeitura(QObject* dono, const char* nome, const QString& sql)
{
    auto* ds = new TClientDataSet(dono, QLatin1String(nome));
    ds->SetConnection(dmConexao ? &dmConexao->SQLConexao : nullptr);
    ds->CommandText = sql;
    ds->Tag = 1;
    return ds;
}

// A date typed as "dd/MM/yyyy" (an invalid date when empty or not a date).
inline QDate dataDe(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }
inline bool semData(const QLineEdit* e)
{
    for (const QChar c : e->text())
        if (c.isDigit()) return false;
    return true;
}
inline QString textoData(const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The grid's current row moves the dataset's current record (through a
// filtering proxy when one stands between them).
inline void ligaGrade(QTableView* grade, TClientDataSet* ds, QSortFilterProxyModel* filtro = nullptr)
{
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [ds, filtro](const QModelIndex& atual) {
                         if (!atual.isValid() || !ds->Active()) return;
                         const int linha = filtro ? filtro->mapToSource(atual).row() : atual.row();
                         if (linha >= 0 && linha < ds->RecordCount() && ds->State() == TDataSetState::dsBrowse)
                             ds->SetRecNo(linha + 1);
                     });
}

// A grid showing the dataset's columns under their titles; its current row
// moves the dataset's.
inline QTableView* gradeLista(QWidget* pai, const char* nome, TClientDataSet* ds, const QStringList& campos,
                              const QStringList& titulos, QObject* dono)
{
    auto* g = componente<QTableView>(pai, nome);
    auto* m = new TDataSetModel(ds, dono);
    m->SetColumns(campos, titulos);
    g->setModel(m);
    ligaGrade(g, ds);
    return g;
}

} // namespace consulta_interno
