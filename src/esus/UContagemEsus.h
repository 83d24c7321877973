// Pieces shared by the e-SUS count reports: radio groups, the refusal box,
// the check of a code list (codes and ranges only, however long) and its
// bound condition, and the comparison used to sort the fetched rows.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLayout;
class QWidget;
class TDateEdit;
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

// Keeps the statement of a print with the window's caption; a failure to
// keep it is recorded and never stops the print.
void RegistraComando(const QString& sql, const QString& tela);

} // namespace ContagemEsus

// ---------------------------------------------------------------------------
// The window shared by the sheet count reports: the period, the shifts, the
// selection list filters, the sex, the order and grouping, the municipality
// query and the layout bands (columns, group header with its text, the
// count under each group). A report adds its filters, writes its statement
// (MontaConsulta) and may add checks (ValidaFiltros); the print run logs the
// statement with the window's caption, sorts the fetched rows by the group
// key and then the order key and shows them on the standard frame.

#include "fSelRelBase.h"

#include <QVector>

#include <memory>
#include <vector>

class QCheckBox;
class QGridLayout;
class QVBoxLayout;
class TClientDataSet;
class TDateEdit;

class TfrmContagemEsus : public TfrmSelRelBase {
    Q_OBJECT
public:
    // A printed column: caption, field (and a second one printed after " - "),
    // left edge and width in mm, right-aligned or not.
    struct TColuna {
        const char* titulo;
        const char* campo;
        qreal x;
        qreal largura;
        bool direita = false;
        const char* campo2 = nullptr;
    };
    // "Agrupar por" item: key column (null for none), header label, the
    // column printed before " - " (null for none) and the one after it.
    struct TGrupo {
        const char* item;
        const char* chave;
        const char* rotulo;
        const char* codigo;
        const char* nome;
    };
    struct TOrdem {
        const char* item;
        const char* chave;
    };
    struct TModelo {
        const char* nome;             // object name, the menu's hint
        const char* caption;
        const char* titulo;           // report title
        const char* periodo;          // caption of the period group
        std::vector<const char*> colunas;   // the statement's columns, in order
        std::vector<TColuna> layout;
        std::vector<TGrupo> grupos;
        std::vector<TOrdem> ordens;
        const char* posterior;        // message for a date after today
        bool turnos = false;          // the shift group
        bool sexo = false;            // the sex group
        // Messages under "Verifique as informações abaixo: ", the lists'
        // blanks trimmed and the focus back on the first date after a
        // refused date order.
        bool prefixado = false;
        bool esvaziaAoDesmarcar = false;   // unticking a filter empties its edit
    };
    enum TTipoFiltro { fUnidade, fProfissional, fPaciente, fParticipante, fEquipe, fMicroarea, fLocalAtend, fFamilia };

    TfrmContagemEsus(const TModelo& modelo, QWidget* parent = nullptr);
    ~TfrmContagemEsus() override;

    TDateEdit* dteDataInicial;
    TDateEdit* dteDataFinal;
    QCheckBox* chkTurnoManha = nullptr;
    QCheckBox* chkTurnoTarde = nullptr;
    QCheckBox* chkTurnoNoite = nullptr;
    QButtonGroup* rgSexo = nullptr;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgAgrupar;
    TClientDataSet* sdsPrefeitura;

    void FormShow(QObject* Sender) override;
    void pImprimir() override;
    // The checks before the query; false after showing the refusal.
    virtual bool ValidaFiltros();
    // The statement and its bound values; a refused list filter returns false.
    virtual bool MontaConsulta(QString& sql, QVariantList& params) = 0;
    // The rows as printed, sorted: the statement's columns, then the group's
    // key and header text. recusado tells a list filter refused.
    QVector<QVariantList> Linhas(bool* recusado = nullptr);

protected:
    // A list filter of that kind on the next row of " Seleção ".
    RelCadastro::TFiltroLista* NovoFiltro(TTipoFiltro tipo);
    // Where a report puts controls of its own (above the order and grouping).
    QVBoxLayout* LayoutExtra() const { return m_extra; }
    // A refusal in the report's style (caption "Validação").
    void Recusa(const QString& texto) const;
    struct TCampoLista {
        RelCadastro::TFiltroLista* filtro;
        const char* nome;     // the filter's name in the refusal
        const char* campo;    // the column compared
        bool moradia = false; // the person lives in a household of the listed micro-areas
    };
    // The conditions of the ticked lists, in order; false after a refusal.
    bool Listas(QString& sql, QVariantList& params, std::initializer_list<TCampoLista> listas) const;
    // The shift boxes on that column: an unticked shift leaves out its own
    // sheets and those without shift.
    QString CondicaoTurnos(const QString& campo, QVariantList& params) const;
    // "Ambos" keeps all; else the column equals "F" or "M".
    QString CondicaoSexo(const QString& campo, QVariantList& params) const;

private:
    void montaRelatorio();
    int coluna(const char* nome) const;
    const TModelo& m_modelo;
    QGridLayout* m_selecao;
    QVBoxLayout* m_extra;
    std::vector<std::unique_ptr<RelCadastro::TFiltroLista>> m_filtros;
};
