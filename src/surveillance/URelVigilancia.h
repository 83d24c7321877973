// What the sanitary surveillance's list reports share: the selection group
// of code list filters (through the registry's list parser, so a list that
// is not one is refused before anything runs), the situation choice, the
// standard searches of establishments, activities, groups and visit types,
// and the print run with its log, its no-data message and its preview.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class TfrmCustomRel;

class TfrmRelVigilBase : public TfrmCustomBase {
    Q_OBJECT
public:
    TfrmRelVigilBase(QWidget* parent, const QString& nome, const QString& titulo,
                     const QString& textoImprimir = QStringLiteral("&Imprimir"));

    QGroupBox* grpSelecao;
    QComboBox* cbSituacao = nullptr;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void btnImprimirClick();
    virtual void Imprime() = 0;

    // " and <coluna> is null " style condition of the situation: the texts
    // for "Ativo" and "Inativo".
    QString CondicaoSituacao(const QString& ativo, const QString& inativo) const;

    // Searches of the filters.
    static void PesquisaAtividade(RelCadastro::TFiltroLista& f);
    static void PesquisaGrupo(RelCadastro::TFiltroLista& f);
    void PesquisaEstabelecimento(RelCadastro::TFiltroLista& f);
    // Visit types: the current generation's unless the flag reads "N".
    static void PesquisaTipoVisita(RelCadastro::TFiltroLista& f);
    // The generation in use: the current one unless the flag reads "N" (a
    // missing row counting as current).
    static bool VigilanciaNova();

    // A date filter: a check box and two masked dates, grey and read-only
    // until ticked.
    struct TFiltroData {
        QCheckBox* check = nullptr;
        QLineEdit* ini = nullptr;
        QLineEdit* fim = nullptr;
        QString mensagem;
    };
    // " and <coluna> between ? and ?" of a ticked filter, its dates bound;
    // a ticked filter with a date that is not one shows its message and aborts.
    static QString CondicaoData(const TFiltroData& f, const QString& coluna, QVariantList& parametros);
    // The session's date.
    static QDate Hoje();

protected:
    void AdicionaData(TFiltroData& f, const char* nomeCheck, const QString& legenda, const char* nomeIni, const char* nomeFim,
                      const QString& mensagem);
    // A radio group on the window, the first item chosen.
    QButtonGroup* AdicionaRadios(const char* nome, const QString& legenda, const QStringList& itens);
    // A list typed without a check box: " and (<list over coluna>)", whole
    // numbers and ranges only.
    static QString CondicaoLista(const QLineEdit* edit, const QString& coluna);
    QButtonGroup* rgSituacao = nullptr;   // the situation as radio buttons
    void AdicionaFiltro(RelCadastro::TFiltroLista& f, const char* nomeCheck, const QString& legenda, const char* nomeEdit,
                        const char* nomeBotao);
    // A labelled widget on the next row of the selection.
    void AdicionaLinha(const QString& legenda, QWidget* campo);
    QComboBox* AdicionaSituacao(const QString& legenda);
    // Logs the statement and previews the layout over its rows, read with
    // its parameters as the pages are made; nothing read gives the message
    // (none: previewed empty).
    bool Emite(TfrmCustomRel& rel, const QString& sql, const QVariantList& parametros = {},
               const QString& semDados = QStringLiteral("Sem dados para emitir."), bool registra = true);
    QVBoxLayout* principal;
    QGridLayout* grade;
    int linhas = 0;
};

// A detail text under an edit mask of "9" digit places ("99.999-999"):
// applied when the value holds exactly that many digits, else as stored.
QString MascaraDigitos(const QVariant& valor, const QString& mascara);
