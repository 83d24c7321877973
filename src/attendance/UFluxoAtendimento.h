// "Fluxo de Atendimento": where the patients of the unit are in the
// attendance cycle, one list per stage (received, triage, consultation),
// coloured by whether the stage is finished, with a running clock. A double
// click opens the reception, the triage or the consultation on the row; the
// flow report is printed from here. It only reads.
#pragma once

#include "fCustomBase.h"

#include <QColor>
#include <QDate>
#include <QVariantList>

class QCheckBox;
class QDateEdit;
class QLabel;
class QModelIndex;
class QPainter;
class QPushButton;
class QStatusBar;
class QStyleOptionViewItem;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class TDataSetModel;

class TfrmFluxoAtendimento : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmFluxoAtendimento(QWidget* parent = nullptr);
    ~TfrmFluxoAtendimento() override;

    enum TLista { lRecepcao, lTriagem, lConsulta };
    // Rows each list reads at a time; the grid asks for more as it scrolls.
    static constexpr int TamanhoPacote = 200;

    // --- components
    QTabWidget* pctrlPainel;
    QWidget* tsRecepcao;
    QWidget* tsTriagem;
    QWidget* tsConsulta;
    QTableView* dbgrdRecepcao;
    QTableView* dbgrdTriagem;
    QTableView* dbgrdConsulta;
    TClientDataSet* cdsRecepcao;
    TClientDataSet* cdsTriagem;
    TClientDataSet* cdsConsulta;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QCheckBox* chkOrdemDesc;
    QPushButton* btnPesquisar;
    QToolButton* spbtnRefresh;
    QToolButton* spbtnImprimir;
    QPushButton* btnFechar;
    QLabel* lblQtdRegistros;
    QStatusBar* stbStatus;
    QLabel* stpMotivo;      // panel 0
    QLabel* stpDataHora;    // panel 1: the clock
    QTimer* tmrCronometro;

    // The base queries, built at opening and kept, and the values they bind
    // (the session's allowed units).
    QString SqlRecepcao, SqlTriagem, SqlConsulta;
    QVariantList ParametrosBase;

    static const QString OrdemDescendente;
    static const QString OrdemAscendente;

    // Opens the list with the base query, the FAAs' date in the interval
    // when either date is given, and the ordering; the counter then shows
    // the list's rows.
    void CarregaLista(TClientDataSet* lista, const QString& sqlBase, const QString& ordem, const QDate& dataFinal,
                      const QDate& dataInicial);

    // The colours of a row of a list by its STATUS.
    struct TCores {
        QColor Fundo, Texto;
    };
    static TCores CoresLinha(TLista lista, const QString& status);

    // The lists' queries for the session: the base query of each stage and
    // the allowed-unit values it binds.
    static void MontaConsultas(QString& recepcao, QString& triagem, QString& consulta, QVariantList& parametros);

    TClientDataSet* ListaAtiva() const;

    // --- handlers
    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void pctrlPainelChange();
    void cdsRecepcaoAfterScroll(TClientDataSet& DataSet);
    void cdsTriagemAfterScroll(TClientDataSet& DataSet);
    void cdsConsultaAfterScroll(TClientDataSet& DataSet);
    void dbgrdRecepcaoDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    void dbgrdTriagemDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    void dbgrdConsultaDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    void dbgrdRecepcaoDblClick();
    void dbgrdTriagemDblClick();
    void dbgrdConsultaDblClick();
    void tmrCronometroTimer();
    void btnPesquisarClick();
    void spbtnRefreshClick();
    void spbtnImprimirClick();
    void btnFecharClick();

private:
    QTableView* grade(TClientDataSet* lista) const;
    TDataSetModel* criaGrade(QWidget* aba, QTableView* grid, TClientDataSet* lista, TLista tipo);
    void desenhaCelula(TLista tipo, TClientDataSet* lista, QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index);
    void mostraQuantidade(TClientDataSet* lista);
    void mostraMotivo(TClientDataSet& lista);
    void recarregaTudo();
    static void mostraErro(const std::exception& e);
};
