// Building blocks shared by the e-SUS count reports: radio groups, the refusal box,
// the check of a code list (codes and ranges only, however long) and its
// bound condition, the comparison used to sort the fetched rows, the
// municipality query and the print on the standard frame.
#pragma once

#include "ReportSource.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class DbConnection;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLayout;
class QObject;
class QTemporaryFile;
class QWidget;
class TClientDataSet;
class TDateEdit;
class TffmRelorioPadrao;
namespace RelCadastro { struct TFiltroLista; }

namespace ContagemEsus {

QString S(const char* t);

// A titled box of radio buttons, the first chosen; buttons named nome0, nome1…
QButtonGroup* Radios(QWidget* dono, QGroupBox*& caixa, const QString& titulo, const QStringList& itens, const char* nome,
                     int colunas);

// The period box: "Data Inicial:" and "Data Final:" with their date edits.
QGroupBox* Periodo(QWidget* dono, const QString& titulo, TDateEdit*& inicial, TDateEdit*& final);

// A check box, ticked, added to the layout.
QCheckBox* Marcada(QWidget* dono, QLayout* l, const QString& texto, const char* nome);

// Builds the window's query with monta; a refusal (false) leaves linhas as
// they are and sets recusado. Otherwise the query is logged under the
// window's title tela and its rows are read into linhas.
bool Consulta(const std::function<bool(QString&, QVariantList&)>& monta, const QString& tela,
              QVector<QVariantList>& linhas, bool* recusado);

// The unit filter ("Unidade:") and the professional filter ("Profissional:")
// on the given row of the selection grid, with their searches.
void FiltroUnidade(QWidget* pai, QGridLayout* g, int linha, RelCadastro::TFiltroLista& f);
void FiltroProfissional(QWidget* pai, QGridLayout* g, int linha, RelCadastro::TFiltroLista& f);

// "S" for a ticked box, else "N".
QString SimNao(const QCheckBox* c);

// Caption "Validação", warning icon.
void Aviso(const QString& texto);

// The list of a ticked filter ("" when unticked or blank). A list holding
// anything but codes and ranges is refused naming the filter (focus back on
// its edit); ok turns false.
QString ListaDoFiltro(const RelCadastro::TFiltroLista& f, const QString& nomeFiltro, bool& ok);

// " and (<campo> = ? or <campo> between ? and ?…)" with the codes bound; ""
// for an empty list.
QString Condicao(const QString& campo, const QString& lista, QVariantList& params);

// " and exists (…)" when the person (an SQL expression of the program's own)
// is a member of a family of a household in one of the listed micro-areas.
QString MoraNaMicroarea(const QString& pessoa, const QString& lista, QVariantList& params);

// Ascending order of fetched values: nulls first, dates and numbers as such,
// texts by the locale.
bool Menor(const QVariant& a, const QVariant& b);
// The same as a three-way comparison (negative, zero, positive).
int Compara(const QVariant& a, const QVariant& b);

// A value as printed in a group header.
QString Texto(const QVariant& v);

// An "Agrupar por" item: its key column (-1: one group for the whole
// report), the header's label and the columns shown after it (the code
// before " - ", -1 none).
struct TGrupoContagem {
    const char* item;
    int chave;
    const char* rotulo;
    int codigo;
    int nome;
};
// An "Ordenar por" item and its key column.
struct TOrdemContagem {
    const char* item;
    int chave;
};

// Sorts the fetched rows by the group's key, then the order's, and appends
// to each row the group's key and its header text.
void OrdenaEAgrupa(QVector<QVariantList>& linhas, const TGrupoContagem& grupo, int ordem);

// The rows of a count report's statement in OrdenaEAgrupa's order and with
// its two columns appended, without holding every row: they are read in
// runs of LinhasPorTrecho rows, each sorted and kept in a temporary file,
// and the runs are merged as the report reads them (rows that tie keep the
// order they were read in, as the stable sort keeps them).
class TLinhasContagem : public TReportSource {
public:
    static inline int LinhasPorTrecho = 10000;   // rows sorted in memory at once

    TLinhasContagem(QStringList campos, const TGrupoContagem& grupo, int ordem);
    ~TLinhasContagem() override;
    // Reads every row of the statement into the runs; false when it brings none.
    bool Le(DbConnection& db, const QString& sql, const QVariantList& params);
    QStringList fieldNames() const override { return m_campos; }
    bool next() override;
    QVariant value(int column) const override { return m_atual.value(column); }

private:
    struct Trecho;
    void gravaTrecho();
    bool leLinha(Trecho& t);   // the run's next row into its linha; false at its end
    bool maior(size_t a, size_t b) const;   // heap order: the run whose row comes later

    QStringList m_campos;
    TGrupoContagem m_grupo;
    int m_ordem;
    std::vector<QVariantList> m_memoria;
    size_t m_posMemoria = 0;
    std::unique_ptr<QTemporaryFile> m_arquivo;   // every run, one after another
    qint64 m_leitura = 0;                         // what the merge reads of a run at a time
    std::vector<std::unique_ptr<Trecho>> m_trechos;
    std::vector<size_t> m_fila;     // runs with a row left, the least row on top
    QVariantList m_atual;
};

// Keeps the statement of a print with the window's caption; a failure to
// keep it is recorded and never stops the print.
void RegistraComando(const QString& sql, const QString& tela);

// The municipality query ("sdsPrefeitura") that heads the standard frame.
TClientDataSet* Prefeitura(QObject* dono);

// Shows the rows (named by campos) on the standard frame under the title,
// with the period of the two date edits and zebra shading; a report error
// is shown, and the municipality query closed in every case.
void Imprime(TffmRelorioPadrao* frame, TClientDataSet* prefeitura, const QString& titulo, const TDateEdit* inicial,
             const TDateEdit* final, const QStringList& campos, const QVector<QVariantList>& linhas);
// The same over rows given by a source (its names are the fields').
void Imprime(TffmRelorioPadrao* frame, TClientDataSet* prefeitura, const QString& titulo, const TDateEdit* inicial,
             const TDateEdit* final, TReportSource& linhas);

} // namespace ContagemEsus
