// What the water surveillance reports share: the selection window with its
// period, code list filters, "Quebrar por" / "Ordenar por" choices and the
// print run; and the list layout with its standard header, a caption before
// every field, the optional break group and the count.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class TfrmRelAguaBase : public TfrmCustomBase {
    Q_OBJECT
public:
    // periodo: the window has "Data Inicial:" / "Data Final:"; quebras
    // empty: no "Quebrar por".
    TfrmRelAguaBase(QWidget* parent, const QString& nome, const QString& titulo, bool periodo, const QStringList& quebras,
                    const QStringList& ordens, const QString& textoAvanca = QStringLiteral("Avançar Página"));

    QGroupBox* grpSelecao;
    QLineEdit* edtDataIni = nullptr;
    QLineEdit* edtDataFim = nullptr;
    QCheckBox* chkAvancaPagina;
    QGroupBox* rgQuebra = nullptr;
    QGroupBox* rgOrdem;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    int Quebra() const;   // index of the chosen break (0: "Sem Quebra")
    int Ordem() const;
    void SetQuebra(int i);
    void SetOrdem(int i);

    void FormShow(QObject* Sender) override;
    void btnImprimirClick();
    // The report of the window (its SQL assembled, printed); errors reach btnImprimirClick.
    virtual void Imprime() = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A code list filter on the next row of the selection.
    void AdicionaFiltro(RelCadastro::TFiltroLista& f, const char* nomeCheck, const QString& legenda, const char* nomeEdit,
                        const char* nomeBotao);
    // The standard address search of a filter (municipality, neighbourhood,
    // street); F3 in its edit opens that register.
    void FiltroEndereco(RelCadastro::TFiltroLista& f, const QString& formulario, const char* nomeBotao);
    // The period condition on the column, for the text right after " Where ".
    QString Periodo(const QString& coluna) const;
    // The title followed by the period, where there is one.
    QString Titulo(const QString& titulo) const;
    // Logs the statement (unless told not to) and previews the layout over
    // its rows, read as the pages are made; no row gives "Sem dados para
    // emitir.".
    void Emite(TfrmCustomRel& rel, const QString& sql, bool registra = true);
    QVBoxLayout* opcoes;   // the options group's column, for extra options

private:
    QGridLayout* m_grade;
    int m_linhas = 0;
    QButtonGroup* m_quebra = nullptr;
    QButtonGroup* m_ordem = nullptr;
    QList<QPair<QLineEdit*, QString>> m_enderecos;
};

class TfrmRelAgua : public TfrmCustomRel {
    Q_OBJECT
public:
    // campoQuebra empty: no break group (the count goes in the summary).
    TfrmRelAgua(QWidget* parent, const QString& nome, const QString& titulo, const QString& campoQuebra = QString(),
                const QString& legendaQuebra = QString());
    TReportGroup* grupo = nullptr;
    // A bold caption and the field after it, on the detail.
    void Campo(qreal x, qreal y, qreal wRotulo, qreal wCampo, const QString& rotulo, const QString& campo);
    // The count caption of the summary or the group footer.
    void Total(const QString& legenda);
    // The count caption of the summary, at its left edge, even where the
    // report has a break group.
    void TotalNoResumo(const QString& legenda);
    void AvancaPagina(bool avanca);
};
