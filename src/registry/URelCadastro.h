// Pieces shared by the registry's report windows (families, teams, areas,
// professionals): list filters made of a check box, a list edit and a search
// button; the conditions they give; the rows of a sub-list per printed row.
#pragma once

#include "ReportSource.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;
class TfrmCustomRel;

namespace RelCadastro {

// A check box that switches its list edit (digits, "," and "-" only; commas
// tidied on leaving) and a search button that acts only while it is checked.
struct TFiltroLista {
    QCheckBox* check = nullptr;
    QLineEdit* edit = nullptr;
    QToolButton* botao = nullptr;
    QString titulo;   // search window title
    QString sql;      // search statement: a code column and a name column
    QString campoCodigo = QStringLiteral("Cod");
    QString campoNome = QStringLiteral("Nome");
    QString tituloNome;
    int larguraNome = 300;
    // A search of its own (the patient search, say) in place of the generic one.
    std::function<void()> pesquisa;
    bool substitui = false;   // the chosen code replaces the list
};

// Creates the three controls on a row of the grid and wires them.
void CriaFiltro(QWidget* parent, QGridLayout* grade, int linha, TFiltroLista& f, const char* nomeCheck,
                const QString& legenda, const char* nomeEdit, const char* nomeBotao);
// The generic search of the filter (or its own); the chosen code appended to the list.
void Pesquisa(TFiltroLista& f);
// Makes the patient search the filter's search.
void UsaPesquisaPacientes(TFiltroLista& f);
// "AND ( <expr> = a OR <expr> BETWEEN b AND c ) " when checked and filled;
// the list's items must be whole numbers or ranges (refused otherwise, with
// a message and a silent abort). The expression may be any SQL value of the
// program's own (a sub-select), never typed text.
QString Condicao(const TFiltroLista& f, const QString& expressao);

// Rows held in memory.
class TLinhasSource : public TReportSource {
public:
    TLinhasSource(QStringList campos, QVector<QVariantList> linhas) : m_campos(std::move(campos)), m_linhas(std::move(linhas)) {}
    QStringList fieldNames() const override { return m_campos; }
    bool next() override { return ++m_atual < m_linhas.size(); }
    QVariant value(int column) const override { return m_linhas.value(m_atual).value(column); }

private:
    QStringList m_campos;
    QVector<QVariantList> m_linhas;
    int m_atual = -1;
};

// One statement prepared once in a read-only transaction and run for each
// printed row with its key (bound to every parameter): the sub-list's rows, or one row holding only
// the text vazio in the first column when there is none.
class TSubLista {
public:
    TSubLista(const QString& sql, QString vazio = QString());
    ~TSubLista();
    std::unique_ptr<TReportSource> Linhas(const QVariant& chave);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// Standard page header texts of these layouts ("Data: ", "Página: ").
void Cabecalho(TfrmCustomRel& rel, const QString& titulo, const QString& pagina = QStringLiteral("Página: "));

} // namespace RelCadastro
