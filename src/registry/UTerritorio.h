// Helpers shared by the territory registers (areas, micro-areas, teams).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QLineEdit;
class QTableView;
class QWidget;
class TClientDataSet;
class TDataSetModel;

namespace Territorio {
// A read-only name display beside a code edit.
QLineEdit* campoNome(QWidget* parent, const char* nome, const QString& acessivel);
// A read-only grid over the dataset's given fields; the row picked in it
// becomes the dataset's current row.
QTableView* grade(QWidget* parent, const char* nome, TClientDataSet* ds, TDataSetModel*& modelo, const QStringList& campos,
                  const QStringList& titulos);
// Updates and deletions find the row by these fields only.
void SoChave(TClientDataSet& ds, const QStringList& chave);
// Every row of the list gets the new value in that field (the owner's code changed).
bool TrocaChaveLista(TClientDataSet* lista, const QString& campo, const QVariant& valor);
// True when a row of the list (pending rows included) holds the value.
bool ListaContem(TClientDataSet* lista, const QString& campo, qint64 valor);
// The first column of the statement for a typed code (bound); empty when the
// text is not a whole number or nothing is found.
QString NomePorCodigo(const QString& sql, const QString& codigo);
// Sub-select of one column of a family's current household: the newest
// registration (DOMICILIO.DT_CADASTRO, then the highest code) among the
// family's households it has not moved out of. Inside, the household is "dma"
// and its link "dfa"; joins may add tables to reach the column.
QString DomicilioAtual(const QString& familia, const QString& coluna, const QString& joins = QString());
// Name of an active segment (code table "SEGMENTO"); empty when none.
QString NomeSegmento(const QString& codigo);
} // namespace Territorio
