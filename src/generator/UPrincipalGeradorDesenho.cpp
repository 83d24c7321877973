// The designer side of the generator's main window: ribbon, menu, status
// bars and canvas, the commands with their enabled state, new documents,
// the close of the window and the chart refresh of the designer.
#include "UPrincipalGerador.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "UAnexoDocumento.h"
#include "UCadCategoria.h"
#include "UCommand.h"
#include "UDesenhoGerador.h"
#include "UGenerator.h"
#include "URelat.h"
#include "USelTipoGerador.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// One creating button of the palette. MontaJanela turns each entry into a checkable action, and
// ClicaPaleta later hands the class to CriaComponente.
struct TEntradaPaleta {
    // Becomes the object name of the action. The menu, the ribbon and AtualizaAcoes look the
    // action up by this text, so a change here has to be made there as well.
    const char* nome;
    const char* texto;
    // Stored as the data of the action and used as the class to insert. It must be a class
    // registered with TextoGerador, or CriaComponente refuses it.
    const char* classe;
    const char* dica;
};

// Bands and controls the palette creates (object name, caption, class, screen tip).
const TEntradaPaleta kPaleta[] = {
    {"actSimples", "Simples", "TQRBand", "Cria uma banda para ser usada em títulos de relatórios, detalhes, cabeçalhos e rodapés."},
    {"actGrupo", "Grupo", "TQRGroup", "Agrupa as informações de um determinado campo no relatório."},
    {"actString", "String", "TQRStringsBand",
     "Cria uma banda de cabeçalho(alterando a propriedade HeaderBand) ou rodapé(alterando a propriedade FooterBand) para uma banda SubDetail."},
    {"actSubDetail", "SubDetail", "TQRSubDetail", "Permite que seja impresso mais de uma consulta no relatório."},
    {"actExpressao", "Expressão", "TQRExpr", "Objeto para imprimir expressões como soma, contagem, número de página ou Data/Hora"},
    {"actTabela", "Tabela", "TQRPGrid",
     "Objeto para criar uma tabela mantendo as colunas e linhas com tamanhos e proporções fixas."},
    {"actShape", "Shape", "TQRShape", "Desenha um quadro dentro da banda selecionada."},
    {"actImagem", "Imagem", "TQRImage", "Imagens de um arquivo: .jpg, .jpeg, .png e .bmp"},
    {"actTexto", "Texto", "TQRPLabel", "Texto fixo ou expressões sobre os dados do documento (propriedade \"Text/Expr\")."},
    {"actTextoLongo", "Texto longo", "TQRDBRichText", "Objeto para impressão de campos tipo Memo(BLOB) com ou sem formatação."},
    {"actImagemDB", "Imagem DB", "TQRDBImage", "Imprime imagem de um campo do banco de dados."},
    {"actCodigoBarras", "Código Barras", "TQRBarcode", "Objeto para criação de Código de Barras."},
    {"actTextoDB", "Texto DB", "TQRDBText", "Campos do SQL do documento, sem expressões fixas."},
    {"actTextoLongoJustificado", "Texto Longo Justificado", "TQRECC_Memo",
     "Objeto para impressão de campos tipo Memo(BLOB) com alinhamento justificado."},
    {"actTextoJustificado", "Texto Justificado", "TQRECC_Label",
     "Objeto para impressão de campos tipo Label com alinhamento justificado."},
};

// Adds a titled box with an empty toolbar to a ribbon page and returns the toolbar for the caller
// to fill. The layouts take over the widgets, so the caller has nothing to delete.
QToolBar* Grupo(QHBoxLayout* pagina, QWidget* dono, const QString& titulo)
{
    auto* caixa = new QGroupBox(titulo, dono);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(2, 2, 2, 2);
    auto* barra = new QToolBar(caixa);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    l->addWidget(barra);
    pagina->addWidget(caixa);
    return barra;
}

} // namespace

// Creates a command and enters it in m_acoes under its name. The name has to be unique, because
// Acao returns the first match. What the command does is connected by the caller.
QAction* TfrmPrincipalGerador::NovaAcao(const QString& nome, const QString& texto, const QString& dica,
                                        const QKeySequence& atalho)
{
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    if (!dica.isEmpty()) a->setToolTip(dica);
    if (!atalho.isEmpty()) {
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // Adding the action to the window itself lets its shortcut work whether or not the command is
    // on a visible ribbon page.
    addAction(a);
    m_acoes << a;
    return a;
}

QAction* TfrmPrincipalGerador::Acao(const QString& nome) const
{
    // Null for an unknown name, and also for any name before MontaJanela has created the commands.
    for (QAction* a : m_acoes)
        if (a->objectName() == nome) return a;
    return nullptr;
}

// Builds the window in a fixed order: the commands and the palette first, then the menu, ribbon
// and popups, which fetch them by name, and the state of the commands last.
void TfrmPrincipalGerador::MontaJanela()
{
    // The menu bar doubles as the sign that the window is built, so a second call does nothing.
    if (m_menu) return;
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1100, 760);
    // Commands.
    auto liga = [this](QAction* a, auto f) { connect(a, &QAction::triggered, this, f); };
    // Several commands exist twice, such as this one and actNovo, because the ribbon and the menu
    // show different captions. Just one of the pair carries the shortcut; two active actions with
    // the same keys would make it ambiguous in Qt.
    liga(NovaAcao(QStringLiteral("actDocumento"), QStringLiteral("Documento"), QStringLiteral("Cria um novo documento.")),
         [this] { NovoDocumento(); });
    liga(NovaAcao(QStringLiteral("actNovo"), QStringLiteral("Novo..."), QString(), QKeySequence(QStringLiteral("Ctrl+N"))),
         [this] { NovoDocumento(); });
    auto categoria = [this] {
        TfrmCadCategoria cad(m_gerador, this);
        cad.exec();
    };
    liga(NovaAcao(QStringLiteral("actCategoria"), QStringLiteral("Categoria"), QStringLiteral("Cadastro de categorias dos documentos.")),
         categoria);
    liga(NovaAcao(QStringLiteral("actCategorias"), QStringLiteral("Categorias")), categoria);
    liga(NovaAcao(QStringLiteral("actAbrir"), QStringLiteral("Abrir..."),
                  QStringLiteral("Abre um documento salvo no banco de dados do sistema."), QKeySequence(QStringLiteral("Ctrl+A"))),
         [this] { AbreDocumento(QString()); });
    liga(NovaAcao(QStringLiteral("actSalvar"), QStringLiteral("Salvar"), QStringLiteral("Salva o documento no banco de dados do sistema."),
                  QKeySequence(QStringLiteral("Ctrl+S"))),
         [this] {
             // A canvas is built after saving if there is none yet. An existing one is left alone,
             // so the selection survives a save; a failed save changes nothing.
             if (m_gerador.SalvaDocumento()) {
                 if (!m_raiz) MontaCanvas();
                 AtualizaAcoes();
             }
         });
    liga(NovaAcao(QStringLiteral("actFechar"), QStringLiteral("Fechar"), QStringLiteral("Fecha o documento aberto."),
                  QKeySequence(QStringLiteral("Ctrl+F"))),
         [this] { FechaComPergunta(); });
    // Leaving goes through reject, which ends the exec of ExecutaGerador, and the closing work is
    // then done by FechaGerador.
    liga(NovaAcao(QStringLiteral("actSairGerador"), QStringLiteral("Sa&ir do gerador...")), [this] { reject(); });
    liga(NovaAcao(QStringLiteral("actSair"), QStringLiteral("Sair..."), QString(), QKeySequence(QStringLiteral("Ctrl+Q"))),
         [this] { reject(); });
    liga(NovaAcao(QStringLiteral("actEditarSQL"), QStringLiteral("Editar comando SQL"), QStringLiteral("Edita os comandos SQL do documento."),
                  QKeySequence(QStringLiteral("Ctrl+E"))),
         [this] { EditarComandoSQL(); });
    liga(NovaAcao(QStringLiteral("actVisualizar"), QStringLiteral("Visualizar impressão"), QStringLiteral("Visualiza a impressão do documento."),
                  QKeySequence(QStringLiteral("Ctrl+P"))),
         [this] { m_gerador.GeraDocumento(true); });
    liga(NovaAcao(QStringLiteral("actAnexar"), QStringLiteral("Anexar documento"),
                  QStringLiteral("Documentos da mesma categoria impressos depois deste.")),
         [this] { AnexarDocumento(); });
    liga(NovaAcao(QStringLiteral("actAnexarMenu"), QStringLiteral("Anexar documentos")), [this] { AnexarDocumento(); });
    // Opens a form known just by its class name, which spares this code the header of that form. A
    // class that is not registered does nothing, and a widget that is no dialog is freed without
    // being shown.
    auto porNome = [this](const QString& classe) {
        const TFabricaForm f = TClassRegistry::Acha(classe);
        if (!f) return;
        std::unique_ptr<QWidget> w(f());
        if (auto* d = qobject_cast<QDialog*>(w.get())) d->exec();
    };
    liga(NovaAcao(QStringLiteral("actExportar"), QStringLiteral("Exportar para arquivo"),
                  QStringLiteral("Configura a exportação do documento para arquivo.")),
         [porNome] { porNome(QStringLiteral("TfrmExport")); });
    auto importa = [porNome] { porNome(QStringLiteral("TfrmImportaGerador")); };
    liga(NovaAcao(QStringLiteral("actImportaExporta"), QStringLiteral("Importa/Exporta Documento"),
                  QStringLiteral("Importa ou exporta documentos entre instalações.")),
         importa);
    liga(NovaAcao(QStringLiteral("actImportaExportaMenu"), QStringLiteral("Importa/Exporta Documentos")), importa);
    liga(NovaAcao(QStringLiteral("actPropriedades"), QStringLiteral("Propriedades"), QStringLiteral("Propriedades do objeto selecionado."),
                  QKeySequence(Qt::Key_F11)),
         [this] { Propriedades(); });
    // The two page commands pass a number next to the current page without checking it here, so
    // the range is a matter for MudaPagina.
    liga(NovaAcao(QStringLiteral("actPrior"), QStringLiteral("Prior")), [this] { MudaPagina(m_pagina - 1); });
    liga(NovaAcao(QStringLiteral("actNext"), QStringLiteral("Next")), [this] { MudaPagina(m_pagina + 1); });
    liga(NovaAcao(QStringLiteral("actImprimirGrafico"), QStringLiteral("Imprimir gráfico")), [this] { ImprimeGrafico(); });
    QAction* atualizacao = NovaAcao(QStringLiteral("actAtualizacao"), QStringLiteral("Atualizaçao automática"));
    atualizacao->setCheckable(true);
    TimerChartGerador = new QTimer(this);
    TimerChartGerador->setObjectName(QStringLiteral("TimerChart"));
    // Five seconds is the interval until DepoisDeCarregar sets the minutes stored for a chart.
    TimerChartGerador->setInterval(5000);
    // Connected to toggled and not to triggered, because DepoisDeCarregar and FechaGerador switch
    // the box by code, and the timer has to follow them as well as a click.
    connect(atualizacao, &QAction::toggled, this, [this](bool ligado) {
        if (ligado)
            TimerChartGerador->start();
        else
            TimerChartGerador->stop();
    });
    connect(TimerChartGerador, &QTimer::timeout, this, [this] { AtualizaGrafico(); });
    rspMinutosGerador = new QSpinBox(this);
    rspMinutosGerador->setObjectName(QStringLiteral("rspMinutos"));
    // Minutes, from one up to a whole day: 24 * 60 = 1440.
    rspMinutosGerador->setRange(1, 1440);
    rspMinutosGerador->setValue(1);

    // The palette.
    for (const TEntradaPaleta& e : kPaleta) {
        // Caption and tip contain accents and are read as UTF-8. Name and class go through
        // Latin-1, so they should stay plain ASCII.
        QAction* a = NovaAcao(QLatin1String(e.nome), QString::fromUtf8(e.texto), QString::fromUtf8(e.dica));
        a->setData(QLatin1String(e.classe));
        a->setCheckable(true);
        m_paleta << a;
        connect(a, &QAction::triggered, this, [this, a] { ClicaPaleta(a); });
    }
    // These two tools carry no class. They are in m_paleta so that ClicaPaleta releases them along
    // with the creating buttons, and it tells them apart by their names.
    QAction* mouse = NovaAcao(QStringLiteral("actMouse"), QStringLiteral("Mouse"),
                              QStringLiteral("Libera qualquer seleção de objeto que tenha sido feita anteriormente."));
    QAction* paint = NovaAcao(QStringLiteral("actPaint"), QStringLiteral("Paint"),
                              QStringLiteral("Replica configurações como Fonte, tamanho e cor de um objeto para outro"));
    for (QAction* a : {mouse, paint}) {
        a->setCheckable(true);
        m_paleta << a;
        connect(a, &QAction::triggered, this, [this, a] { ClicaPaleta(a); });
    }
    // Editing.
    liga(NovaAcao(QStringLiteral("actCopiar"), QStringLiteral("Copiar"), QString(), QKeySequence(QStringLiteral("Ctrl+C"))),
         [this] { Copiar(); });
    liga(NovaAcao(QStringLiteral("actColar"), QStringLiteral("Colar"), QString(), QKeySequence(QStringLiteral("Ctrl+V"))),
         [this] { ColaComponentes(); });
    liga(NovaAcao(QStringLiteral("actExcluir"), QStringLiteral("Excluir"), QString(), QKeySequence(Qt::Key_Delete)),
         [this] { Excluir(); });
    liga(NovaAcao(QStringLiteral("actRenomear"), QStringLiteral("Renomear"), QString(), QKeySequence(QStringLiteral("Ctrl+R"))),
         [this] { Renomear(); });
    // The last column is the member of Font.Style that the button switches.
    const struct {
        const char* nome;
        const char* texto;
        const char* atalho;
        const char* bit;
    } estilos[] = {{"actNegrito", "Negrito", "Ctrl+B", "fsBold"},
                   {"actItalico", "Itálico", "Ctrl+I", "fsItalic"},
                   {"actSublinhado", "Sublinhado", "Ctrl+U", "fsUnderline"},
                   {"actRiscado", "Riscado", "Ctrl+K", "fsStrikeOut"}};
    for (const auto& e : estilos) {
        QAction* a = NovaAcao(QLatin1String(e.nome), QString::fromUtf8(e.texto), QString(), QKeySequence(QLatin1String(e.atalho)));
        a->setCheckable(true);
        const QString bit = QLatin1String(e.bit);
        // triggered passes the state after the click, so marcado says whether the style is to be
        // put in or taken out. EspelhaEstado changes the same buttons without causing this call.
        connect(a, &QAction::triggered, this, [this, bit](bool marcado) { Estilo(bit, marcado); });
    }
    // The last column is the number that AlinhaTexto uses as an index and EspelhaEstado works out
    // again. The three places have to agree.
    const struct {
        const char* nome;
        const char* texto;
        const char* atalho;
        int alinhamento;
    } alinhamentos[] = {{"actAlinhaEsquerda", "Esquerda", "Ctrl+Alt+E", 0},
                        {"actAlinhaDireita", "Direita", "Ctrl+Alt+D", 1},
                        {"actAlinhaCentro", "Centro", "Ctrl+Alt+C", 2}};
    for (const auto& e : alinhamentos) {
        QAction* a = NovaAcao(QLatin1String(e.nome), QString::fromUtf8(e.texto), QString(), QKeySequence(QLatin1String(e.atalho)));
        a->setCheckable(true);
        const int al = e.alinhamento;
        connect(a, &QAction::triggered, this, [this, al] { AlinhaTexto(al); });
    }
    liga(NovaAcao(QStringLiteral("actFonte"), QStringLiteral("Seleção de Fonte")), [this] { SelecaoFonte(); });
    liga(NovaAcao(QStringLiteral("actZoomIn"), QStringLiteral("Zoom In"), QString(), QKeySequence(Qt::Key_F8)), [this] { Zoom(8); });
    liga(NovaAcao(QStringLiteral("actZoomOut"), QStringLiteral("Zoom Out"), QString(), QKeySequence(Qt::Key_F7)), [this] { Zoom(-8); });

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Created after the commands on purpose: other methods take an existing m_menu to mean that
    // the commands can be fetched without a null test.
    m_menu = new QMenuBar(this);
    v->setMenuBar(m_menu);
    MontaMenu();
    MontaRibbon();
    // The parent of the tabs is the upper panel built by MontaRibbon, which also holds the
    // application menu and the document's name; it is the panel that goes into the window.
    v->addWidget(Ribbon->parentWidget());
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    // Panel 0 shows the current tool, 1 the main item and 2 the zoom; the last one stretches over
    // the remaining width.
    for (int i = 0; i < 4; ++i) {
        Painel[i] = new QLabel(status);
        status->addWidget(Painel[i], i == 3 ? 1 : 0);
    }
    Painel[0]->setText(QStringLiteral("Objeto: Mouse"));
    v->addWidget(status);
    ScrollArea = new TScrollAreaGerador(*this, this);
    // Made without a parent, since setWidget below hands it to the scroll area, which then owns
    // it. MontaCanvas places the root item on this widget.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("Canvas"));
    // Without this a child widget would not paint the background colour set through the palette.
    canvas->setAutoFillBackground(true);
    QPalette pal = canvas->palette();
    pal.setColor(QPalette::Window, QColor(170, 180, 195));
    canvas->setPalette(pal);
    // The scroll area leaves the size of its widget alone by default, so this is the area that can
    // be scrolled over, whatever the size of the window.
    canvas->resize(1800, 2400);
    ScrollArea->setWidget(canvas);
    // The stretch of 1 gives the canvas the height that the bars leave over.
    v->addWidget(ScrollArea, 1);
    auto* rodape = new QStatusBar(this);
    rodape->setObjectName(QStringLiteral("StatusBarXY"));
    // Captions in the even places and empty labels in the odd ones, which ComponenteMouseMove
    // fills with the position.
    const char* xy[] = {"X", "", "Y", ""};
    for (int i = 0; i < 4; ++i) {
        PainelXY[i] = new QLabel(QLatin1String(xy[i]), rodape);
        rodape->addWidget(PainelXY[i]);
    }
    v->addWidget(rodape);
    MontaPopups();
    // No item is selected yet, so this starts the document commands off disabled.
    AtualizaAcoes();
}

void TfrmPrincipalGerador::MontaMenu()
{
    // The menus reuse the actions created earlier, so a command disabled by AtualizaAcoes is grey
    // here and on the ribbon at once.
    QMenu* arquivo = m_menu->addMenu(QStringLiteral("Arquivo"));
    for (const char* n : {"actNovo", "actCategorias", "actAbrir", "actSalvar", "actFechar"}) arquivo->addAction(Acao(QLatin1String(n)));
    arquivo->addSeparator();
    arquivo->addAction(Acao(QStringLiteral("actSair")));
    QMenu* relatorio = m_menu->addMenu(QStringLiteral("Relatório"));
    for (const char* n : {"actEditarSQL", "actVisualizar", "actAnexarMenu", "actExportar", "actImportaExportaMenu"})
        relatorio->addAction(Acao(QLatin1String(n)));
    QMenu* controle = m_menu->addMenu(QStringLiteral("Controle"));
    // Follows the order of m_paleta, which is that of kPaleta with "Mouse" and "Paint" at the end.
    // A new palette entry appears here by itself, while on the ribbon it has to be named.
    for (QAction* a : m_paleta)
        if (a->objectName() != QLatin1String("actTextoLongoJustificado")) controle->addAction(a);
    controle->addSeparator();
    for (const char* n : {"actCopiar", "actColar", "actExcluir", "actRenomear", "actNegrito", "actItalico", "actSublinhado",
                          "actRiscado", "actAlinhaEsquerda", "actAlinhaDireita", "actAlinhaCentro", "actFonte"})
        controle->addAction(Acao(QLatin1String(n)));
}

void TfrmPrincipalGerador::MontaRibbon()
{
    // Holds everything above the status bar apart from the menu bar. MontaJanela reaches it later
    // as the parent of Ribbon.
    auto* topo = new QWidget(this);
    auto* vt = new QVBoxLayout(topo);
    vt->setContentsMargins(2, 2, 2, 0);
    vt->setSpacing(0);
    // The application menu, the quick-access bar and the document's name.
    auto* linha = new QHBoxLayout;
    auto* botaoMenu = new QToolButton(topo);
    botaoMenu->setObjectName(QStringLiteral("btnMenuPrincipal"));
    botaoMenu->setText(QStringLiteral("Menu principal"));
    botaoMenu->setPopupMode(QToolButton::InstantPopup);
    auto* menuApp = new QMenu(botaoMenu);
    for (const char* n : {"actDocumento", "actCategoria", "actAbrir", "actSalvar", "actFechar"}) menuApp->addAction(Acao(QLatin1String(n)));
    menuApp->addSeparator();
    // Starts out empty; AtualizaRecentes fills it with the names of the documents.
    MenuRecentes = menuApp->addMenu(QStringLiteral("Documentos recentes"));
    MenuRecentes->setObjectName(QStringLiteral("mnuRecentes"));
    menuApp->addSeparator();
    menuApp->addAction(Acao(QStringLiteral("actSairGerador")));
    botaoMenu->setMenu(menuApp);
    linha->addWidget(botaoMenu);
    auto* rapido = new QToolBar(topo);
    rapido->setObjectName(QStringLiteral("QuickAccess"));
    rapido->addAction(Acao(QStringLiteral("actAbrir")));
    rapido->addAction(Acao(QStringLiteral("actSalvar")));
    linha->addWidget(rapido);
    linha->addStretch();
    lblNomeDocumento = new QLabel(topo);
    lblNomeDocumento->setObjectName(QStringLiteral("lblNomeDocumento"));
    linha->addWidget(lblNomeDocumento);
    linha->addStretch();
    vt->addLayout(linha);

    Ribbon = new QTabWidget(topo);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    // Adds a page and returns its layout. The order of the calls below counts, because
    // MostraPaginas addresses the pages by index: the report page must be 0 and the chart page 3.
    auto pagina = [this](const QString& titulo) {
        auto* w = new QWidget(Ribbon);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(2, 2, 2, 2);
        Ribbon->addTab(w, titulo);
        return h;
    };
    // Each name must be one that NovaAcao has registered, as the result of Acao is used without a
    // test.
    auto poe = [this](QToolBar* barra, std::initializer_list<const char*> nomes) {
        for (const char* n : nomes) barra->addAction(Acao(QLatin1String(n)));
    };
    QHBoxLayout* rel = pagina(QStringLiteral("Relatório"));
    poe(Grupo(rel, this, QStringLiteral("Bandas")), {"actSimples", "actGrupo", "actString", "actSubDetail"});
    poe(Grupo(rel, this, QStringLiteral("Objetos adicionais")), {"actExpressao", "actTabela", "actShape", "actImagem"});
    QToolBar* dados = Grupo(rel, this, QStringLiteral("Objetos de acesso a dados"));
    poe(dados, {"actTexto", "actTextoLongo", "actImagemDB", "actCodigoBarras", "actTextoDB"});
    if (QWidget* b = dados->widgetForAction(Acao(QStringLiteral("actTextoDB"))))
        if (auto* tb = qobject_cast<QToolButton*>(b)) tb->setText(QStringLiteral("C&aixa texto DB"));
    poe(Grupo(rel, this, QStringLiteral("Outros")), {"actMouse", "actPaint"});
    rel->addStretch();
    QHBoxLayout* ed = pagina(QStringLiteral("Editar"));
    poe(Grupo(ed, this, QStringLiteral("SQL")), {"actEditarSQL"});
    poe(Grupo(ed, this, QStringLiteral("Impressão")), {"actVisualizar"});
    poe(Grupo(ed, this, QStringLiteral("Documentos")), {"actAnexar"});
    poe(Grupo(ed, this, QStringLiteral("Edição")), {"actCopiar", "actColar", "actExcluir", "actRenomear", "actPropriedades"});
    poe(Grupo(ed, this, QStringLiteral("Fonte")), {"actNegrito", "actItalico", "actSublinhado", "actRiscado", "actFonte"});
    poe(Grupo(ed, this, QStringLiteral("Alinhamento")), {"actAlinhaEsquerda", "actAlinhaCentro", "actAlinhaDireita"});
    ed->addStretch();
    QHBoxLayout* op = pagina(QStringLiteral("Opções"));
    poe(Grupo(op, this, QStringLiteral("Arquivos")), {"actExportar"});
    poe(Grupo(op, this, QStringLiteral("Importação")), {"actImportaExporta"});
    op->addStretch();
    QHBoxLayout* gr = pagina(QStringLiteral("Gráfico"));
    poe(Grupo(gr, this, QStringLiteral("Navegação")), {"actPrior", "actNext"});
    poe(Grupo(gr, this, QStringLiteral("Impressão")), {"actImprimirGrafico"});
    QToolBar* atualiza = Grupo(gr, this, QStringLiteral("Atualização"));
    poe(atualiza, {"actAtualizacao"});
    // The toolbar becomes the parent of the spin box, which MontaJanela had created under the
    // window.
    atualiza->addWidget(rspMinutosGerador);
    gr->addStretch();
    vt->addWidget(Ribbon);
}

void TfrmPrincipalGerador::MontaPopups()
{
    // The "Alinhamento" here places whole items through Alinha, unlike the ribbon group of the
    // same name, which aligns the text within one item.
    PopupControle = new QMenu(this);
    PopupControle->setObjectName(QStringLiteral("PopupControle"));
    QMenu* alinha = PopupControle->addMenu(QStringLiteral("Alinhamento"));
    connect(alinha->addAction(QStringLiteral("Direita")), &QAction::triggered, this, [this] { Alinha(AlinhaDireita); });
    connect(alinha->addAction(QStringLiteral("Esquerda")), &QAction::triggered, this, [this] { Alinha(AlinhaEsquerda); });
    connect(alinha->addAction(QStringLiteral("Centro")), &QAction::triggered, this, [this] { Alinha(AlinhaCentro); });
    alinha->addSeparator();
    connect(alinha->addAction(QStringLiteral("Top")), &QAction::triggered, this, [this] { AlinhaTopo(); });
    PopupControle->addSeparator();
    PopupControle->addAction(Acao(QStringLiteral("actCopiar")));
    // The popup's "Excluir" deletes as the command does.
    connect(PopupControle->addAction(QStringLiteral("Excluir")), &QAction::triggered, this, [this] { Excluir(); });
    // Starting from a control it goes up to the band around it, so the command works from either.
    // With the page as main item nothing happens.
    connect(PopupControle->addAction(QStringLiteral("Selecionar todos")), &QAction::triggered, this, [this] {
        TItemDesenho* s = m_selecionado;
        if (s && s->EhControle()) s = s->Pai();
        if (s && s->EhBanda()) SelecionarTodos(s);
    });
    PopupControle->addSeparator();
    connect(PopupControle->addAction(QStringLiteral("Back")), &QAction::triggered, this, [this] { ParaTras(); });
    connect(PopupControle->addAction(QStringLiteral("Front")), &QAction::triggered, this, [this] { ParaFrente(); });
    PopupZoom = new QMenu(this);
    PopupZoom->setObjectName(QStringLiteral("PopupZoom"));
    PopupZoom->addAction(Acao(QStringLiteral("actZoomIn")));
    PopupZoom->addAction(Acao(QStringLiteral("actZoomOut")));
}

bool TfrmPrincipalGerador::DocumentoAberto() const
{
    // The root item must belong to the root the document has now. After another document has been
    // loaded, the old canvas fails this comparison until MontaCanvas has run. A main item is part
    // of the condition too, since most commands work on one.
    return m_raiz && m_documento.Raiz && m_raiz->Componente() == m_documento.Raiz.get() && m_selecionado;
}

// Works out the state of every command from the document and the main item, with no memory of the
// state before. Code that changes either of the two calls it afterwards.
void TfrmPrincipalGerador::AtualizaAcoes()
{
    if (!m_menu) return;
    const bool aberto = DocumentoAberto();
    // Without a root both values are false, so neither the report nor the chart commands are on.
    const bool grafico = m_documento.Raiz && m_documento.EhGrafico();
    const bool relatorio = m_documento.Raiz && !grafico;
    auto habilita = [this](std::initializer_list<const char*> nomes, bool sim) {
        // A name without an action is passed over, so a misspelt one shows up as a command whose
        // state does not change.
        for (const char* n : nomes)
            if (QAction* a = Acao(QLatin1String(n))) a->setEnabled(sim);
    };
    habilita({"actSalvar", "actFechar", "actEditarSQL", "actVisualizar"}, aberto);
    habilita({"actExportar", "actAnexar", "actAnexarMenu"}, aberto && relatorio);
    // "Paint" has a rule of its own below: it needs a main item to take the font from, but not the
    // full test of an open document.
    for (QAction* a : m_paleta)
        if (a->objectName() != QLatin1String("actPaint")) a->setEnabled(aberto && relatorio);
    habilita({"actExcluir", "actCopiar", "actColar", "actNegrito", "actItalico", "actSublinhado", "actRiscado",
              "actAlinhaEsquerda", "actAlinhaDireita", "actAlinhaCentro", "actRenomear", "actCodigoBarras", "actFonte"},
             aberto && !grafico);
    habilita({"actPaint"}, m_selecionado && !grafico);
    // These belong to the chart page of the ribbon, together with the spin box for the minutes.
    habilita({"actPrior", "actNext", "actImprimirGrafico", "actAtualizacao"}, aberto && grafico);
    rspMinutosGerador->setEnabled(aberto && grafico);
    habilita({"actPropriedades"}, static_cast<bool>(m_selecionado));
}

void TfrmPrincipalGerador::MostraPaginas()
{
    if (!Ribbon) return;
    // Type 2 is a chart. The type is read from the generator and not from the document, because
    // NovoDocumento calls this before the canvas of the new document is built.
    const bool grafico = m_gerador.TipoDocumento == 2;
    Ribbon->setTabVisible(0, !grafico);
    Ribbon->setTabVisible(3, grafico);
    // Moves to the page that has just been shown, as the current one may be the one hidden above.
    Ribbon->setCurrentIndex(grafico ? 3 : 0);
}

void TfrmPrincipalGerador::AdicionaRecente(const QString& nome)
{
    // Removing the name first keeps it from being listed twice: with A, B in the list, opening B
    // gives B, A.
    m_recentes.removeAll(nome);
    m_recentes.prepend(nome);
    AtualizaRecentes();
}

void TfrmPrincipalGerador::AtualizaRecentes()
{
    if (!MenuRecentes) return;
    // The entries belong to the menu, so clearing deletes them together with their connections,
    // and the list can be filled again from scratch.
    MenuRecentes->clear();
    for (const QString& n : m_recentes) {
        QAction* a = MenuRecentes->addAction(n);
        // The name is copied into the function, since n lasts just for this turn of the loop.
        connect(a, &QAction::triggered, this, [this, n] { AbreDocumento(n); });
    }
}

// Asks for the type, closes the open document, prepares the new one and saves it. The canvas is
// built if the save succeeded.
void TfrmPrincipalGerador::NovoDocumento()
{
    TfrmSelTipoGerador tipo(this);
    // Exibe, when set, takes the place of the modal dialog and returns the same kind of result.
    // The other dialogs opened from this window have a hook of this kind as well where it is
    // tested.
    const int r = TfrmSelTipoGerador::Exibe ? TfrmSelTipoGerador::Exibe(tipo) : tipo.exec();
    // Cancelling comes before the close below, so the document that was open stays open.
    if (r != QDialog::Accepted) return;
    m_gerador.FechaDocumento();
    if (tipo.Tipo() == 1) {
        m_gerador.TipoDocumento = 1;
        // A report starts from the document stored under this name, while a chart starts without a
        // model.
        AbreDocumento(QStringLiteral("@Modelo"));
    } else {
        m_gerador.TipoDocumento = 2;
    }
    MostraPaginas();
    if (m_gerador.SalvaDocumento()) MontaCanvas();
    AtualizaAcoes();
}

void TfrmPrincipalGerador::FechaComPergunta()
{
    // Any answer but yes, closing the box included, leaves the document open.
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja fechar o Relatório?"), mbYes | mbNo) != mbYes)
        return;
    m_gerador.FechaDocumento();
    AtualizaAcoes();
}

// Runs the designer from start to end: window, document, display, then the clean-up of
// FechaGerador. The call returns after the window has been closed, unless the hook Exibe replaces
// the modal loop.
void TfrmPrincipalGerador::ExecutaGerador()
{
    MontaJanela();
    // Has to be on before the document is opened, because DepoisDeCarregar does nothing outside
    // design mode and the canvas would stay empty.
    m_gerador.ModoDesenho = true;
    if (!m_gerador.NomeDocumento.isEmpty()) AbreDocumento(m_gerador.NomeDocumento);
    AtualizaAcoes();
    if (Exibe)
        Exibe(*this);
    else {
        setWindowState(windowState() | Qt::WindowMaximized);
        exec();
    }
    FechaGerador();
}

// Stores the chart refresh settings, stops the refresh, closes the document and leaves design
// mode, in that order.
void TfrmPrincipalGerador::FechaGerador()
{
    // The document's name is the section in the ini file, so this must happen while the document
    // is still open. It must also come before the box is cleared below, or "Active" would be
    // written as 0 each time. The spin box is missing if the window was not built.
    if (!m_gerador.NomeDocumento.isEmpty() && rspMinutosGerador) {
        TIniFile ini(ArquivoIni());
        ini.WriteString(m_gerador.NomeDocumento, QStringLiteral("Interval"), QString::number(rspMinutosGerador->value()));
        ini.WriteString(m_gerador.NomeDocumento, QStringLiteral("Active"),
                        Acao(QStringLiteral("actAtualizacao"))->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (TimerChartGerador) TimerChartGerador->stop();
    // Clearing the box stops the timer as well through toggled, and the next document starts with
    // the refresh off.
    if (QAction* a = Acao(QStringLiteral("actAtualizacao"))) a->setChecked(false);
    m_gerador.FechaDocumento();
    AtualizaAcoes();
    // Switched off last, so that the document is still closed in design mode.
    m_gerador.ModoDesenho = false;
}

// Brings the designer in line with a document just loaded: canvas, selection, ribbon page and, for
// a chart, the automatic refresh. ultimo is the name of the component to select again.
void TfrmPrincipalGerador::DepoisDeCarregar(const QString& ultimo)
{
    if (!m_gerador.ModoDesenho || !m_menu) return;
    MontaCanvas();
    TItemDesenho* item = Item(ultimo);
    // The component may be gone or renamed, in which case the page is selected. If the document
    // has no root, item stays null and the selection is empty.
    if (!item) item = m_raiz;
    m_selecionado = item;
    // MontaCanvas has just put the root into the list, and it would otherwise stay there beside
    // the item chosen here.
    m_selecionados.clear();
    if (item) m_selecionados << item;
    MostraPaginas();
    if (m_documento.EhGrafico()) {
        LeConfiguracaoGrafico();
        rspMinutosGerador->setValue(m_minutos);
        // If this changes the box, toggled starts or stops the timer, so a chart without refresh
        // also ends the one left running by the chart before.
        Acao(QStringLiteral("actAtualizacao"))->setChecked(m_ativo);
        if (m_ativo) {
            // Minutes to milliseconds: 5 becomes 300000. Setting the interval after the box
            // matters little, because the timer is started anew with it right away.
            TimerChartGerador->setInterval(m_minutos * 60000);
            TimerChartGerador->start();
        }
    }
    AtualizaAcoes();
}

void TfrmPrincipalGerador::AnexarDocumento()
{
    TfrmAnexoDocumento anexo(m_gerador, this);
    // The list is filled before the form is shown, and so it is ready for the hook as well as for
    // the dialog.
    anexo.Preenche();
    if (TfrmAnexoDocumento::Exibe)
        TfrmAnexoDocumento::Exibe(anexo);
    else
        anexo.exec();
}

void TfrmPrincipalGerador::EditarComandoSQL()
{
    // The form lives for the length of this call and works directly on the generator, so no result
    // is collected from it here.
    TfrmCommand comando(m_gerador, this);
    if (TfrmCommand::Exibe)
        TfrmCommand::Exibe(comando);
    else
        comando.exec();
}

void TfrmPrincipalGerador::Propriedades()
{
    // Loaded before the editor opens, so that it finds the parameters of the current document.
    m_gerador.Parametros.CarregaParametros(m_gerador.SQLConnection(), m_gerador.CodigoDocumento, false);
    // The editor is a hook set from outside this window. Without it, or without a main item, the
    // call ends after loading the parameters.
    if (m_selecionado && TGenerator::PropriedadesObjeto) TGenerator::PropriedadesObjeto(m_gerador, m_selecionado->Componente());
}

void TfrmPrincipalGerador::keyPressEvent(QKeyEvent* e)
{
    // The designer sees the key first; what it does not use goes on to the normal handling of the
    // dialog.
    if (TeclaDesenho(e)) return;
    // Esc does not close the designer (and its document) by accident.
    if (m_menu && e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void TfrmPrincipalGerador::keyReleaseEvent(QKeyEvent* e)
{
    // Mirrors keyPressEvent, so the release of an arrow key that the designer handled does not
    // reach the dialog.
    if (SoltaTecla(e)) return;
    QDialog::keyReleaseEvent(e);
}

void TfrmPrincipalGerador::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

void TfrmPrincipalGerador::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The document may have changed while the window was hidden, so the commands are brought up to
    // date each time it is shown.
    AtualizaAcoes();
    // Puts the focus on the canvas instead of a ribbon button, which would otherwise take the
    // first keys.
    if (ScrollArea) ScrollArea->setFocus();
}
