// Window shared by the sheet count reports: the period, the shifts where the
// sheet has them, the list filters, the sex, the order and the grouping; one
// query, sorted after fetching and printed one row per sheet on the standard
// frame, each group closed by its number of sheets. A report gives its
// statement, columns, groups, orders and layout in a TDefContagem; one whose
// statement is built otherwise writes its own MontaConsulta.
#pragma once

#include "fSelRelBase.h"

#include <QVariantList>
#include <QVector>

#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QVBoxLayout;
class TClientDataSet;
class TDateEdit;
namespace RelCadastro { struct TFiltroLista; }
namespace ContagemEsus { struct TGrupoContagem; }

// A printed column: its caption, place (mm), the field and, after the code,
// the name shown beside it.
struct TColunaContagem {
    enum TTipo { Texto, Direita, Data, CodigoENome, CodigoTracoNome };
    const char* titulo;
    qreal x;
    qreal largura;
    const char* campo;
    TTipo tipo = Texto;
    const char* nome = nullptr;   // CodigoENome, CodigoTracoNome
};

// "Agrupar por" item by column names (chave nullptr: no break).
struct TGrupoDef {
    const char* item;
    const char* chave;
    const char* rotulo;
    const char* codigo;   // shown before " - ", nullptr none
    const char* nome;
};
struct TOrdemDef {
    const char* item;
    const char* chave;
};

struct TDefContagem {
    const char* nome;              // window name
    const char* titulo;            // caption
    const char* tituloRelatorio;
    const char* tituloPeriodo;
    std::vector<const char*> colunas;   // the query's columns, in order
    // Up to "where <date> between cast(? as date) and cast(? as date)";
    // nullptr where the report writes its own MontaConsulta.
    const char* sql;
    // Columns the list filters act on; nullptr: the window has no such filter.
    const char* campoUnidade;
    const char* campoProfissional;
    const char* campoPaciente;
    const char* campoEquipe;
    const char* pessoaMicroarea;   // the person living in the listed micro-areas
    const char* campoLocal;
    const char* campoTurno;        // shifts M, T, N
    const char* campoSexo;         // "Ambos", "Feminino", "Masculino"
    const char* msgDataFutura;
    bool editsAceitamTexto;        // the list edits take any character
    bool desmarcarLimpa;           // unticking a filter empties its edit
    std::vector<TGrupoDef> grupos; // "Sem Quebra" first
    std::vector<TOrdemDef> ordens;
    std::vector<TColunaContagem> layout;
    // The micro-area list on a column of its own (in place of pessoaMicroarea)
    // and the family list.
    const char* campoMicroarea = nullptr;
    const char* campoFamilia = nullptr;
    bool turnoLivre = false;       // no refusal when every shift is unticked
    // Messages under "Verifique as informações abaixo: ", the lists' blanks
    // trimmed and the focus back on the first date after a refused date.
    bool prefixado = false;
};

class TfrmRelContagemEsus : public TfrmSelRelBase {
    Q_OBJECT
public:
    TDateEdit* dteDataInicial;
    TDateEdit* dteDataFinal;
    // Null where the report has no shifts, filter or sex.
    QCheckBox* chkTurnoManha = nullptr;
    QCheckBox* chkTurnoTarde = nullptr;
    QCheckBox* chkTurnoNoite = nullptr;
    RelCadastro::TFiltroLista* unidade = nullptr;
    RelCadastro::TFiltroLista* profissional = nullptr;
    RelCadastro::TFiltroLista* paciente = nullptr;
    RelCadastro::TFiltroLista* equipe = nullptr;
    RelCadastro::TFiltroLista* microarea = nullptr;
    RelCadastro::TFiltroLista* local = nullptr;
    RelCadastro::TFiltroLista* familia = nullptr;
    QButtonGroup* rgSexo = nullptr;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgAgrupar;
    TClientDataSet* sdsPrefeitura;

    ~TfrmRelContagemEsus() override;

    void FormShow(QObject* Sender) override;
    void pImprimir() override;
    // The checks before the query; false after showing the refusal.
    bool ValidaFiltros();
    // The statement and its bound values; a list filter holding anything
    // but codes and ranges is refused naming it, and false returned.
    virtual bool MontaConsulta(QString& sql, QVariantList& params);
    // The rows as printed, sorted: the query's columns, then the group's key
    // and header text. recusado tells a list filter refused.
    QVector<QVariantList> Linhas(bool* recusado = nullptr);

protected:
    TfrmRelContagemEsus(const TDefContagem& def, QWidget* parent);
    // The row that holds the shift box; a report adds its own boxes there.
    QBoxLayout* linhaCaixas;
    // Checks of the report's own, after the shifts and before the period.
    virtual bool ValidaProprios() { return true; }
    // Conditions of the report's own, after the shifts and before the sex.
    virtual void CondicoesProprias(QString&, QVariantList&) {}
    // The conditions of the ticked lists, in the order of their parameters;
    // false after a refusal.
    bool CondicoesDasListas(QString& sql, QVariantList& params);
    // Where a report puts boxes of its own below the selection and the sex.
    QVBoxLayout* LayoutExtra() const { return m_extra; }
    // A refusal in the report's style (caption "Validação").
    void Recusa(const QString& texto) const;

private:
    QVector<QVariantList> busca(const QString& sql, const QVariantList& params);
    // The chosen group and the key column of the chosen order.
    ContagemEsus::TGrupoContagem grupo() const;
    int ordem() const;
    int coluna(const char* nome) const;
    void montaRelatorio();
    const TDefContagem& m_def;
    QVBoxLayout* m_extra;
    struct TFiltroCriado;
    std::vector<TFiltroCriado> m_filtros;
};
