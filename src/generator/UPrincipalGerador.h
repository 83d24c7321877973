// The generator's designer window: it holds the loaded document, opens a
// document by name and reads its stored components (what printing needs),
// and, once the designer is opened, shows the document on its canvas with
// the ribbon, the menu and the commands that edit it.
#pragma once

#include "UDesenhoGerador.h"
#include "UGeradorDocumento.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

class DbConnection;
class QAction;
class QChart;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTabWidget;
class TGenerator;


class TfrmPrincipalGerador : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrincipalGerador(TGenerator& gerador, QWidget* parent = nullptr);
    ~TfrmPrincipalGerador() override;

    // Makes the document of that name (exact text) the engine's current one
    // and loads it; an unknown name shows "Nome do Relatorio foi alterado [".
    // An empty name lets the user choose in the document selection window.
    bool AbreDocumento(const QString& nome);
    // Rebuilds the current document from its stored rows; false when nothing
    // was loaded (no rows, or a row that cannot be read).
    bool CarregaDocumento();
    // The connection a stored SQL dataset names ("SQLConnection =
    // DMConexao.SQLConexao" or ".SQLConnLog"); the engine's when it names
    // none; null for a name the program does not have.
    DbConnection* ConexaoDoDataSet(const QString& texto) const;
    // Drops the loaded components.
    void FechaDocumento();
    // The chart viewer: the loaded chart drawn from its datasets' rows,
    // shown modally, with its pages ("Prior", "Next"), its printing and the
    // automatic refresh every N minutes; closing it keeps the refresh
    // settings in the program's INI file and closes the document.
    void MostraGrafico();
    // The chart of the loaded chart document, at the viewer's page.
    QChart* MontaGrafico();

    // The viewer's controls while it shows (null otherwise).
    QDialog* Visualizador() const { return m_visualizador; }
    class QChartView* vistaGrafico = nullptr;
    class QPushButton* btnAnterior = nullptr;
    class QPushButton* btnProximo = nullptr;
    class QPushButton* btnImprimeGrafico = nullptr;
    class QCheckBox* chkAtualizacao = nullptr;
    class QSpinBox* rspMinutos = nullptr;
    class QTimer* TimerChart = nullptr;
    int Pagina() const { return m_pagina; }
    int Paginas() const;
    // A tick of the refresh timer (the viewer's or the designer's): the
    // chart's datasets read again and the chart drawn anew.
    void AtualizaGrafico();
    // The chart drawn again from the rows already read (after a setting changed).
    void RedesenhaGrafico() { MudaPagina(m_pagina); }
    // The program's INI file (the chart refresh settings, one section per chart).
    static QString ArquivoIni();

    TDocumentoGerador& Documento() { return m_documento; }
    bool TemDocumento() const { return static_cast<bool>(m_documento.Raiz); }

    // ---------------------------------------------------------- designer
    // How the designer is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmPrincipalGerador& janela)> Exibe;
    // Builds the ribbon, the menu, the status bars and the canvas (once).
    void MontaJanela();
    bool TemMenu() const { return m_menu != nullptr; }
    // The designer on the engine's current document, modally; closing it
    // keeps the chart settings and closes the document.
    void ExecutaGerador();
    // Which commands are enabled for the open document and the selection.
    void AtualizaAcoes();
    // A command by its object name ("actSalvar", "actCopiar" ...).
    QAction* Acao(const QString& nome) const;
    // "Documento" / "Novo...": the kind dialog, the template "@Modelo", the save.
    void NovoDocumento();
    // "Fechar" after its question.
    void FechaComPergunta();
    // What the window does when it closes (the chart settings, the document).
    void FechaGerador();
    // Recent documents, newest first.
    QStringList Recentes() const { return m_recentes; }
    void AnexarDocumento();
    void EditarComandoSQL();
    void Propriedades();
    void ImprimeGrafico();

    // ---------------------------------------------------------- canvas
    // The canvas item of a component (null when the canvas has none).
    TItemDesenho* Item(const QString& nome) const;
    TItemDesenho* ItemRaiz() const { return m_raiz; }
    // Rebuilds the canvas from the document.
    void MontaCanvas();
    void SelecionaComponente(TItemDesenho* item, Qt::MouseButton botao, Qt::KeyboardModifiers shift, int x, int y);
    void ComponenteMouseMove(TItemDesenho* item, Qt::MouseButtons botoes, int x, int y);
    void ComponenteMouseUp(TItemDesenho* item, int x, int y);
    void ComponenteClick(TItemDesenho* item);
    void MarcaPropriedades() { m_propriedadesNoSoltar = true; }
    // A component of the class at (x, y) of the selected component; null
    // when it cannot go there (after the message).
    TItemDesenho* CriaComponente(const QString& classe, int x, int y);
    void NomeiaComponente(TComponenteGerador& c);
    void ClicaPaleta(QAction* acao);
    void Excluir();
    void Copiar();
    void ColaComponentes();
    enum TAlinhamento { AlinhaEsquerda, AlinhaDireita, AlinhaCentro };
    void Alinha(TAlinhamento modo);
    void AlinhaTopo();
    void SelecionarTodos(TItemDesenho* banda);
    void ParaTras();
    void ParaFrente();
    void Estilo(const QString& bit, bool liga);
    void AlinhaTexto(int alinhamento);   // 0 left, 1 right, 2 centre
    void SelecaoFonte();
    void Renomear();
    void Zoom(int passo);
    int ZoomAtual() const;
    // Keys the window previews (arrows, F7, F8, F11, Del); true when taken.
    bool TeclaDesenho(QKeyEvent* e);
    bool SoltaTecla(QKeyEvent* e);

    TItemDesenho* Selecionado() const { return m_selecionado; }
    QVector<TItemDesenho*> Selecionados() const;
    QString ClasseInsercao;
    std::unique_ptr<TComponenteGerador> ModeloFormato;
    int ContadorNomes = 0;
    // The font dialog (tests script it): true with the chosen font.
    static inline std::function<bool(QFont& fonte, QColor& cor)> EscolheFonte;

    QScrollArea* ScrollArea = nullptr;
    QTabWidget* Ribbon = nullptr;
    QLabel* lblNomeDocumento = nullptr;
    QLabel* Painel[4] = {nullptr, nullptr, nullptr, nullptr};   // status under the ribbon
    QLabel* PainelXY[4] = {nullptr, nullptr, nullptr, nullptr};  // bottom status bar
    class QSpinBox* rspMinutosGerador = nullptr;
    class QTimer* TimerChartGerador = nullptr;
    QMenu* PopupControle = nullptr;
    QMenu* PopupZoom = nullptr;
    QMenu* MenuRecentes = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void LeConfiguracaoGrafico();
    void MudaPagina(int pagina);
    void DepoisDeCarregar(const QString& ultimo);
    QAction* NovaAcao(const QString& nome, const QString& texto, const QString& dica = QString(),
                      const QKeySequence& atalho = QKeySequence());
    void MontaRibbon();
    void MontaMenu();
    void MontaPopups();
    void AdicionaRecente(const QString& nome);
    void AtualizaRecentes();
    void MostraPaginas();
    void LimpaSelecao();
    void AdicionaSelecao(TItemDesenho* item);
    void EspelhaEstado();
    void ApagaItem(TItemDesenho* item);
    TItemDesenho* NovoItem(TComponenteGerador* c, QWidget* pai);
    void EntregaControle(std::unique_ptr<TComponenteGerador> c, const QString& banda);
    void MostraStatusSelecionado();
    bool DocumentoAberto() const;

    TGenerator& m_gerador;
    TDocumentoGerador m_documento;
    QDialog* m_visualizador = nullptr;
    int m_pagina = 0;
    int m_minutos = 1;
    bool m_ativo = false;

    QMenuBar* m_menu = nullptr;
    QList<QAction*> m_acoes;
    QList<QAction*> m_paleta;
    QPointer<TItemDesenho> m_raiz;
    QPointer<TItemDesenho> m_selecionado;
    QVector<QPointer<TItemDesenho>> m_selecionados;
    QVector<QPointer<TItemDesenho>> m_copiados;
    QStringList m_recentes;
    bool m_mouseBaixo = false;
    bool m_redimensiona = false;
    bool m_propriedadesNoSoltar = false;
    QPoint m_inicio, m_ultimo;
    QString m_ultimoLido;
    QPointer<class QChartView> m_vistaDesenho;   // the chart drawn on the canvas
};
