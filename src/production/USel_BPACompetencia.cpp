/*
 * Collects a period and a set of filters in a window, turns them into one SQL tail with bound
 * values, and prints it as a detailed report, a summary per procedure, or both. Printing first
 * checks the period and reads a configuration flag, then builds the tail once and hands the same
 * text and values to each chosen report. Whether the competence edit is blank decides, in the
 * query and in the title alike, if the period is a month or a pair of dates, so the focus handlers
 * clear one when the other is used. The radio groups are read by position, so the order of their
 * captions must match the SQL tables indexed by it.
 */
#include "USel_BPACompetencia.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UListaProcedimentos.h"
#include "UPesq_Generica.h"
#include "URelComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_BPACompetencia);

namespace {

// The header lines shared by both layouts: the financing and the
// instrument under the standard header.
void cabecalhoProducao(TfrmCustomRel& rel, TReportItem*& financiamento, TReportItem*& instrumento)
{
    // Both labels are created empty and handed back through the reference parameters, because
    // their text depends on the window's choices and is filled in only after the report has been
    // constructed.
    rel.qrsData->Text = QStringLiteral("Emissão [DATE]");
    TReportBand& ph = *rel.PageHeaderBand1;
    const qreal largura = rel.qrpPrincipal.Page.contentWidth();
    // Starting at the band's present height puts the two lines below whatever the standard header
    // already holds. They sit at y and y + 5 and are 4.5 high, so they end at y + 9.5, within the
    // 10 units added to the band.
    const qreal y = ph.Height;
    financiamento = &ph.AddLabel(0, y, largura, 4.5, QString());
    instrumento = &ph.AddLabel(0, y + 5, largura, 4.5, QString());
    ph.Height = y + 10;
}

// Code -> name of a small register, read once for a break header.
QHash<QString, QString> nomesPorCodigo(TClientDataSet* principal, const QString& sql)
{
    // Keys are trimmed here and the break header trims the code it looks up, so padding in a
    // fixed-width column can't make a lookup miss. If a code comes twice, the later row replaces
    // the earlier name.
    QHash<QString, QString> nomes;
    TClientDataSet ds;
    ds.SetConnection(principal->Connection());
    ds.CommandText = sql;
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next())
        nomes.insert(ds.FieldByName(QStringLiteral("CODIGO"))->AsString().trimmed(),
                     ds.FieldByName(QStringLiteral("NOME"))->AsString());
    return nomes;
}

} // namespace

// ---------------------------------------------------------------- layouts

TfrmRel_BPACompet_Analitico::TfrmRel_BPACompet_Analitico(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_BPACompet_Analitico"));
    cabecalhoProducao(*this, qrlFinanciamento, qrlInstrumento);
    TReportBand& ch = *ColumnHeaderBand1;
    // The heading and detail bands repeat the same x positions and widths by hand. Moving a column
    // means changing both, or the values no longer stand under their titles.
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 120, 5, QStringLiteral("Procedimento"));
    ch.AddLabel(125, 1, 25, 5, QStringLiteral("CBO"));
    ch.AddLabel(152, 1, 15, 5, QStringLiteral("Idade")).right();
    ch.AddLabel(170, 1, 20, 5, QStringLiteral("Quant")).right();
    ch.AddHLine(6.5);
    ch.Height = 7;
    TReportBand& d = *DetailBand1;
    d.AddField(0, 0.5, 22, 4.5, QStringLiteral("PROCED"));
    d.AddField(23, 0.5, 100, 4.5, QStringLiteral("NOME"));
    d.AddField(125, 0.5, 25, 4.5, QStringLiteral("CBO"));
    d.AddField(152, 0.5, 15, 4.5, QStringLiteral("IDADE")).right();
    d.AddField(170, 0.5, 20, 4.5, QStringLiteral("QTD")).right();
    d.Height = 5;
    TReportBand& s = *SummaryBand1;
    s.Height = 50;
    s.AddHLine(0.5);
    s.AddLabel(0, 1.5, 100, 5, QStringLiteral("Resumo dos procedimentos")).bold();
    // This total item already exists at this point, so it is only moved and given a prefix. The
    // quantity sum below it is a new item.
    QRExprTotal->X = 0;
    QRExprTotal->Y = 7;
    QRExprTotal->W = 100;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total de Procedimentos listados: "));
    s.AddSum(0, 12, 100, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Somatório geral dos procedimentos: "));
    const char* assinaturas[] = {"Revisão Tecnico Administrativo", "Órgão Gestor Local", "Órgão Gestor Estadual"};
    for (int i = 0; i < 3; ++i) {
        // Three signature blocks, each 58 wide and 64 apart, start at 0, 64 and 128. The last one
        // ends at 186, just inside the 190 taken by the columns above.
        const qreal x = i * 64;
        s.AddLine(x, 30, x + 58, 30);
        s.AddLabel(x, 31, 58, 4.5, QString::fromUtf8(assinaturas[i])).center();
        s.AddLabel(x, 36, 58, 4.5, QStringLiteral("Data: ......../......./.........")).center();
    }
}

void TfrmRel_BPACompet_Analitico::PreparaQuebra()
{
    // The positions follow the "Quebrar por" radios and the table of sort expressions in
    // ImprimeAnalitico. All three must keep the same order, since the group breaks on this field
    // and the rows must arrive sorted by it. The index is clamped to 0..3, so it can't run past
    // the array.
    static const char* campos[] = {"UNID", "CBO", "PROCED", "IDADE"};
    const QString campo = QString::fromLatin1(campos[qBound(0, TipoQuebra, 3)]);
    // Only the unit and CBO breaks need a name register, as the query brings just their codes. A
    // procedure's name already comes in the row as NOME, and an age has no name.
    if (TipoQuebra == 0)
        m_nomes = nomesPorCodigo(cdsPrincipal, QStringLiteral("select cast(cod as varchar(20)) as codigo, nfan as nome from ups"));
    else if (TipoQuebra == 1)
        m_nomes = nomesPorCodigo(cdsPrincipal, QStringLiteral("select codigo, descricao as nome from cbo"));
    TReportGroup& g = qrpPrincipal.AddGroup(campo);
    TReportBand& h = g.Header(6);
    h.Font.Bold = true;
    h.RepeatOnNewPage = true;
    // The callback works from a copy of the break type but reaches the names through this object,
    // so the report must stay alive while its rows are printed. A code absent from the register
    // prints with nothing after the dash, because the lookup yields an empty string.
    const int tipo = TipoQuebra;
    h.AddCalc(0, 0.5, 190, 5, [this, tipo](const TReportRow& r) -> QVariant {
        switch (tipo) {
        case 0: return QStringLiteral("Nome da Unidade: ") + r.str(QStringLiteral("UNID")) + QStringLiteral(" - ")
                       + m_nomes.value(r.str(QStringLiteral("UNID")).trimmed());
        case 1: return QStringLiteral("CBO: ") + r.str(QStringLiteral("CBO")) + QStringLiteral(" - ")
                       + m_nomes.value(r.str(QStringLiteral("CBO")).trimmed());
        case 2: return QStringLiteral("Procedimento: ") + r.str(QStringLiteral("PROCED")) + QStringLiteral(" - ")
                       + r.str(QStringLiteral("NOME"));
        default: return QStringLiteral("Idade: ") + r.str(QStringLiteral("IDADE"));
        }
    });
    // These figures belong to one break group, while the similar ones in the summary band cover
    // the whole report.
    TReportBand& f = g.Footer(12);
    f.AddCount(0, 1, 100, 5).prefix(QStringLiteral("Procedimentos listados: "));
    f.AddSum(0, 6, 100, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Soma dos procedimentos: "));
}

TfrmRel_BPACompet_Sintetico::TfrmRel_BPACompet_Sintetico(QWidget* parent) : TfrmCustomRel(parent)
{
    // There is one line per procedure here, without CBO, age or break group. The name column
    // therefore takes 140 instead of 100, and no preparation step is needed between construction
    // and printing.
    setObjectName(QStringLiteral("frmRel_BPACompet_Sintetico"));
    cabecalhoProducao(*this, qrlFinanciamento, qrlInstrumento);
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 22, 5, QStringLiteral("Código"));
    ch.AddLabel(23, 1, 140, 5, QStringLiteral("Descrição do Procedimento"));
    ch.AddLabel(170, 1, 20, 5, QStringLiteral("Quant")).right();
    ch.AddHLine(6.5);
    ch.Height = 7;
    TReportBand& d = *DetailBand1;
    d.AddField(0, 0.5, 22, 4.5, QStringLiteral("PROCED"));
    d.AddField(23, 0.5, 140, 4.5, QStringLiteral("NOME"));
    d.AddField(170, 0.5, 20, 4.5, QStringLiteral("QTD")).right();
    d.Height = 5;
    TReportBand& s = *SummaryBand1;
    s.Height = 13;
    s.AddHLine(0.5);
    QRExprTotal->X = 0;
    QRExprTotal->Y = 1.5;
    QRExprTotal->W = 100;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Contagem de Procedimentos: "));
    s.AddSum(0, 7, 100, 5, QStringLiteral("QTD")).prefix(QStringLiteral("Soma dos procedimentos: "));
}

// ---------------------------------------------------------------- window

TfrmSel_BPACompetencia::TfrmSel_BPACompetencia(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_BPACompetencia"));
    setWindowTitle(QStringLiteral("BPA por Competência"));

    // period
    auto* periodo = new QGroupBox(QStringLiteral("  Período  "), this);
    rbCompetencia = botao<QRadioButton>(periodo, "rbCompetencia", QStringLiteral("Competência"));
    rbData = botao<QRadioButton>(periodo, "rbData", QStringLiteral("Data de lançamento"));
    rbCompetencia->setToolTip(QStringLiteral("Tipo de período desejado"));
    rbData->setToolTip(rbCompetencia->toolTip());
    // This happens before the toggle is connected, so it triggers nothing. The call to
    // HabilitaPeriodo at the end of the constructor sets the matching enabled state.
    rbCompetencia->setChecked(true);
    edtCompetencia = componente<QLineEdit>(periodo, "edtCompetencia");
    // The slash belongs to the mask, so a blank edit returns "/" and not an empty string. Blank
    // tests must go through semTexto, which removes the slashes first.
    edtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    btnAnterior = botao<QToolButton>(periodo, "btnAnterior", QStringLiteral("<"));
    btnProximo = botao<QToolButton>(periodo, "btnProximo", QStringLiteral(">"));
    edtDataIni = componente<QLineEdit>(periodo, "edtDataIni");
    edtDataFin = componente<QLineEdit>(periodo, "edtDataFin");
    edtDiaIni = componente<QLineEdit>(periodo, "edtDiaIni");
    edtDiaIni->setAccessibleName(QStringLiteral("Dia da semana inicial"));
    edtDiaFin = componente<QLineEdit>(periodo, "edtDiaFin");
    edtDiaFin->setAccessibleName(QStringLiteral("Dia da semana final"));
    for (QLineEdit* e : {edtDataIni, edtDataFin}) e->setInputMask(QStringLiteral("99/99/9999;_"));
    for (QLineEdit* e : {edtDiaIni, edtDiaFin}) {
        // The weekday is derived from the date beside it, so it can be neither typed nor reached
        // by the keyboard.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    }
    auto* gp = new QGridLayout(periodo);
    gp->addWidget(rbCompetencia, 0, 0);
    gp->addWidget(rbData, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Competência:"), periodo), 1, 0);
    gp->addWidget(btnAnterior, 1, 1);
    gp->addWidget(edtCompetencia, 1, 2);
    gp->addWidget(btnProximo, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("Data Inicial:"), periodo), 2, 0);
    gp->addWidget(edtDataIni, 2, 2);
    gp->addWidget(edtDiaIni, 2, 3);
    gp->addWidget(new QLabel(QStringLiteral("Data Final:"), periodo), 3, 0);
    gp->addWidget(edtDataFin, 3, 2);
    gp->addWidget(edtDiaFin, 3, 3);
    auto* tipo = new QButtonGroup(periodo);
    tipo->addButton(rbCompetencia);
    tipo->addButton(rbData);

    // selection
    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* gs = new QGridLayout(selecao);
    chkIdade = botao<QCheckBox>(selecao, "chkIdade", QStringLiteral("Idade:"));
    edtIdadeIni = componente<QLineEdit>(selecao, "edtIdadeIni");
    edtIdadeFin = componente<QLineEdit>(selecao, "edtIdadeFin");
    for (QLineEdit* e : {edtIdadeIni, edtIdadeFin}) {
        // At most three digits can be typed, so the later conversion to a number stays between 0
        // and 999. An empty edit is also accepted here, and the query builder checks for that
        // case.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
        e->setEnabled(false);
    }
    connect(chkIdade, &QCheckBox::toggled, this, [this] {
        TFuncaoGeral::HabilitaEdit(chkIdade, edtIdadeIni);
        TFuncaoGeral::HabilitaEdit(chkIdade, edtIdadeFin);
    });
    gs->addWidget(chkIdade, 0, 0);
    gs->addWidget(edtIdadeIni, 0, 1);
    gs->addWidget(edtIdadeFin, 0, 2);
    // Builds one row of check box, code list and search button, storing the widgets in the members
    // passed by reference. The connected lambdas copy the pointers, so the members must be
    // assigned before the connections are made, as they are here.
    const auto lista = [&](QCheckBox*& chk, QLineEdit*& edt, QToolButton*& btn, const char* nChk, const char* nEdt,
                           const char* nBtn, const char* rotulo, int linha) {
        chk = botao<QCheckBox>(selecao, nChk, QString::fromUtf8(rotulo));
        edt = componente<QLineEdit>(selecao, nEdt);
        btn = botao<QToolButton>(selecao, nBtn, QStringLiteral("..."));
        btn->setFocusPolicy(Qt::NoFocus);
        edt->setEnabled(false);
        // The filter is what makes F2 in the edit act as a click on the search button of its row.
        edt->installEventFilter(this);
        gs->addWidget(chk, linha, 0);
        gs->addWidget(edt, linha, 1, 1, 2);
        gs->addWidget(btn, linha, 3);
        connect(chk, &QCheckBox::toggled, this, [chk, edt] { TFuncaoGeral::HabilitaEdit(chk, edt); });
        connect(edt, &QLineEdit::editingFinished, this, [edt] { TFuncaoGeral::AjustaVirgulas(edt); });
    };
    lista(chkUnidade, edtUnidade, spbtnUnidade, "chkUnidade", "edtUnidade", "spbtnUnidade", "Unidade:", 1);
    lista(chkCBO, edtCBO, spbtnCBO, "chkCBO", "edtCBO", "spbtnCBO", "CBO:", 2);
    lista(chkProcedimento, edtProcedimento, spbtnProcedimento, "chkProcedimento", "edtProcedimento",
          "spbtnProcedimento", "Procedim.:", 3);
    lista(chkServidor, edtServidor, spbtnServidor, "chkServidor", "edtServidor", "spbtnServidor", "Servidor:", 4);
    ListaCodigos::Prepara(edtUnidade);
    // A typed code longer than the column is compared as text, never cut.
    for (QLineEdit* e : {edtCBO, edtProcedimento}) e->setMaxLength(200);
    // textEdited fires for typing but not for setText, so writing the upper-case text back does
    // not call this again. setText moves the cursor to the end, hence the saved position: without
    // it, a letter typed in the middle of the list would throw the cursor to the end.
    connect(edtServidor, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edtServidor->cursorPosition();
            edtServidor->setText(t.toUpper());
            edtServidor->setCursorPosition(pos);
        }
    });

    cboxFinanciamento = componente<QComboBox>(this, "cboxFinanciamento");
    cboxFinanciamento->setEditable(false);
    connect(cboxFinanciamento, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { cboxFinanciamento->setToolTip(t); });

    // Creates one exclusive group and stores its buttons in the caller's array, which needs a slot
    // for each caption. Object names are the prefix plus the position, such as rbOrigem3. The
    // first button starts checked, so a group has a choice from the outset, and that position is
    // the default the report code relies on.
    const auto radios = [&](QRadioButton** botoes, std::initializer_list<const char*> textos, const QString& titulo,
                            const char* prefixo) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(g);
        auto* exclusivo = new QButtonGroup(g);
        int i = 0;
        for (const char* t : textos) {
            botoes[i] = botao<QRadioButton>(g, (QByteArray(prefixo) + QByteArray::number(i)).constData(),
                                            QString::fromUtf8(t));
            l->addWidget(botoes[i]);
            exclusivo->addButton(botoes[i]);
            ++i;
        }
        botoes[0]->setChecked(true);
        return g;
    };
    // After the first caption, which sets no filter, the order must follow the letters "FPDVXGE"
    // in MontaFromProducao. "Por Data" at position 3 gives D and "e-SUS" at position 7 gives E, so
    // a caption inserted in the middle would shift the letters of those after it.
    auto* gOrigem = radios(rbOrigem, {"Todos Proced.", "FAA / Recep.", "Profissional", "Por Data", "Vigilância",
                                      "Exame", "FAA Grupo", "e-SUS"},
                           QStringLiteral("  Origem  "), "rbOrigem");
    auto* gRegistro = radios(rbRegistro, {"Ambos Registros", "Consolidado", "Individualizado"},
                             QStringLiteral("  Instrum. Registro  "), "rbRegistro");
    auto* gQuebra = radios(rbQuebra, {"Unidade", "Cód.CBO", "Procedim.", "Idade"}, QStringLiteral(" Quebrar por "),
                           "rbQuebra");
    auto* gOrdem = radios(rbOrdem, {"Cód.CBO", "Procedim.", "Idade", "Quant."}, QStringLiteral(" Ordenar por "),
                          "rbOrdem");
    auto* gRelatorio = radios(rbRelatorio, {"Relatório + Resumo", "Somente Relatório", "Somente Resumo"},
                              QStringLiteral("  Relatório  "), "rbRelatorio");
    // The summary sorts by other keys at positions 0 and 2, so the captions change when it is
    // printed alone: name in place of CBO, and descending quantity in place of age. The positions
    // themselves stay the same.
    connect(rbRelatorio[2], &QRadioButton::toggled, this, [this](bool resumo) {
        rbOrdem[0]->setText(resumo ? QStringLiteral("Nome Proc") : QStringLiteral("Cód.CBO"));
        rbOrdem[2]->setText(resumo ? QStringLiteral("Qtd.Desc") : QStringLiteral("Idade"));
    });

    chkAgrupaIdade = botao<QCheckBox>(this, "chkAgrupaIdade", QStringLiteral("Agrupa Idade pela validação do Procedimento"));
    chkMedico = botao<QCheckBox>(this, "chkMedico", QStringLiteral("Exerce Medicina (Com CBO de Médico)"));
    chkComServidor = botao<QCheckBox>(this, "chkComServidor", QStringLiteral("Com Servidor"));
    chkComServidor->setToolTip(QStringLiteral("Digitação do BPA por Data"));
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* financ = new QHBoxLayout;
    financ->addWidget(new QLabel(QStringLiteral("Financiamento"), this));
    financ->addWidget(cboxFinanciamento, 1);
    auto* opcoes = new QHBoxLayout;
    for (QGroupBox* g : {gRegistro, gQuebra, gOrdem, gRelatorio}) opcoes->addWidget(g);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(periodo);
    esquerda->addWidget(selecao);
    esquerda->addLayout(financ);
    esquerda->addLayout(opcoes);
    for (QCheckBox* c : {chkAgrupaIdade, chkMedico, chkComServidor}) esquerda->addWidget(c);
    auto* topo = new QHBoxLayout;
    topo->addLayout(esquerda, 1);
    topo->addWidget(gOrigem);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(linhaDeBotoes({btnImprime, btnFechar}));

    // One connection is enough for both radios. They exclude each other, so choosing the date
    // option also unchecks this one and fires its toggle.
    connect(rbCompetencia, &QRadioButton::toggled, this, [this] { HabilitaPeriodo(); });
    // Exits on focus loss: a masked edit left blank or half typed gives no
    // editingFinished.
    for (QLineEdit* e : {edtCompetencia, edtDataIni, edtDataFin}) e->installEventFilter(this);
    // Focus goes to the competence first and then on to the print button, so the edit loses focus
    // after the change. That runs edtCompetenciaExit, which clears the dates, just as if the month
    // had been typed.
    const auto muda = [this](bool avanca) {
        edtCompetencia->setFocus();
        TFuncaoGeral::MudaCompetencia(edtCompetencia, avanca);
        btnImprime->setFocus();
    };
    connect(btnAnterior, &QToolButton::clicked, this, [muda] { muda(false); });
    connect(btnProximo, &QToolButton::clicked, this, [muda] { muda(true); });
    connect(spbtnUnidade, &QToolButton::clicked, this, [this] {
        pesquisa(chkUnidade, edtUnidade, QStringLiteral("Unidades"),
                 QStringLiteral("select up.cod, up.nfan from ups up order by up.nfan"),
                 {QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("60"), QStringLiteral("NFan"),
                  QStringLiteral("Nome da UPS"), QStringLiteral("270")});
    });
    connect(spbtnCBO, &QToolButton::clicked, this, [this] {
        pesquisa(chkCBO, edtCBO, QStringLiteral("CBO"),
                 QStringLiteral("select c.codigo, c.descricao from cbo c where c.importado_sia = 'S' order by c.descricao"),
                 {QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("60"), QStringLiteral("Descricao"),
                  QStringLiteral("Descrição do CBO"), QStringLiteral("320")});
    });
    connect(spbtnProcedimento, &QToolButton::clicked, this, [this] {
        pesquisa(chkProcedimento, edtProcedimento, QStringLiteral("Procedimento"),
                 QStringLiteral("select p.codigo, p.nome from procednovo p order by p.nome"),
                 {QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("80"), QStringLiteral("Nome"),
                  QStringLiteral("Descrição do Procedimento"), QStringLiteral("600")});
    });
    connect(spbtnServidor, &QToolButton::clicked, this, [this] {
        // The check box is read at each click, so the search follows its present state. The join
        // gives one row per occupation, and distinct keeps a person who has several of them from
        // being listed more than once.
        const QString medico = chkMedico->isChecked()
            ? QStringLiteral(" inner join cbo c on c.codigo = fe.cbo and c.medico = 1") : QString();
        pesquisa(chkServidor, edtServidor, QStringLiteral("Servidores"),
                 QStringLiteral("select distinct f.cod, f.nome from funcionarios f"
                                " inner join funcesp fe on fe.codfunc = f.cod")
                     + medico + QStringLiteral(" order by f.nome"),
                 {QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("60"), QStringLiteral("Nome"),
                  QStringLiteral("Servidores"), QStringLiteral("300")});
    });
    connect(btnImprime, &QPushButton::clicked, this, &TfrmSel_BPACompetencia::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    HabilitaPeriodo();
}

void TfrmSel_BPACompetencia::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(edtCompetencia, 10);
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("FINANCIAM_BPA"), cboxFinanciamento, 0, 2);
    // The entry is inserted after the register has been loaded so that it stands first.
    // MontaFromProducao compares the chosen text with this exact word to leave out the financing
    // filter, so both places must change together.
    cboxFinanciamento->insertItem(0, QStringLiteral("TODOS"));
    cboxFinanciamento->setCurrentIndex(0);
    cboxFinanciamento->setToolTip(cboxFinanciamento->currentText());
    HabilitaPeriodo();
}

void TfrmSel_BPACompetencia::HabilitaPeriodo()
{
    // Only the enabled state changes here. Values typed for the other kind of period stay in their
    // edits until a focus handler or the print button clears them.
    const bool comp = rbCompetencia->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(edtCompetencia), static_cast<QWidget*>(btnAnterior),
                       static_cast<QWidget*>(btnProximo)})
        w->setEnabled(comp);
    for (QLineEdit* e : {edtDataIni, edtDataFin, edtDiaIni, edtDiaFin}) e->setEnabled(!comp);
}

namespace {

// A masked edit left blank returns "/" or "//", which counts as empty here. A half-typed value
// such as "03/" does not, so it goes on to validation and isn't taken for a missing one.
bool semTexto(const QLineEdit* e) { return QString(e->text()).remove(QLatin1Char('/')).trimmed().isEmpty(); }

void mostraDia(const QLineEdit* data, QLineEdit* dia)
{
    // An incomplete or impossible date is invalid and blanks the weekday, so a name from an
    // earlier date can't remain beside it.
    const QDate d = RelComum::Data(data);
    dia->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, false, true).left(3).toUpper() : QString());
}

} // namespace

void TfrmSel_BPACompetencia::edtCompetenciaExit()
{
    // Passing through a blank competence must not wipe dates already typed. Once it holds
    // something, the dates and their weekdays go, leaving one kind of period filled in.
    if (semTexto(edtCompetencia)) return;
    for (QLineEdit* e : {edtDataIni, edtDataFin, edtDiaIni, edtDiaFin}) e->clear();
}

void TfrmSel_BPACompetencia::edtDataIniExit()
{
    // Clearing the competence is what switches the query and the title to the dates, since both
    // test whether that edit is blank.
    mostraDia(edtDataIni, edtDiaIni);
    edtCompetencia->clear();
}

void TfrmSel_BPACompetencia::edtDataFinExit() { mostraDia(edtDataFin, edtDiaFin); }

bool TfrmSel_BPACompetencia::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a blank initial date proposes a period for both date edits. A date already typed is
    // left alone.
    if (watched == edtDataIni && event->type() == QEvent::FocusIn && semTexto(edtDataIni))
        TFuncaoGeral::PeriodoMesAtual(edtDataIni, edtDataFin, 10);
    // The focus events are observed and not consumed: control falls through to the base filter at
    // the end, so the edits still do their own focus handling.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtCompetencia) edtCompetenciaExit();
        else if (watched == edtDataIni) edtDataIniExit();
        else if (watched == edtDataFin) edtDataFinExit();
    }
    // The type is tested before the cast because only a key event may be read as QKeyEvent. F2 on
    // one of the four list edits is consumed by returning true, and any other key goes on to the
    // base filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        const std::pair<QObject*, QToolButton*> pares[] = {
            {edtUnidade, spbtnUnidade}, {edtCBO, spbtnCBO}, {edtProcedimento, spbtnProcedimento},
            {edtServidor, spbtnServidor}};
        for (const auto& [edt, btn] : pares)
            if (watched == edt) {
                btn->click();
                return true;
            }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmSel_BPACompetencia::pesquisa(QCheckBox* check, QLineEdit* edit, const QString& nome, const QString& sql,
                                      const QStringList& c)
{
    // The list in c holds two triples of field, caption and width: the key column first, then the
    // name column. Both field names must be in the select. Nothing opens while the row's box is
    // unticked, and an empty key from the search leaves the edit as it was.
    if (!check->isChecked()) return;
    TfrmPesq_Generica dlg;
    dlg.AdicionaColuna(c[0], c[1], QStringLiteral("C"), c[2].toInt());
    dlg.AdicionaColuna(c[3], c[4], QStringLiteral("E"), c[5].toInt());
    const QString chave = dlg.Pesquisa(nome, c[0], c[3], sql, false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edit, chave);
}

int TfrmSel_BPACompetencia::indice(QRadioButton* const* grupo, int n)
{
    // The array arrives as a pointer, so n must be the number of buttons in the group. If none is
    // checked the result is 0, the same as the first option.
    for (int i = 0; i < n; ++i)
        if (grupo[i]->isChecked()) return i;
    return 0;
}

QString TfrmSel_BPACompetencia::instrumento() const
{
    return rbRegistro[indice(rbRegistro, 3)]->text();
}

bool TfrmSel_BPACompetencia::MontaFromProducao(QString& sql, QVariantList& params)
{
    // Values are bound by position, so each "?" added to the text needs its value appended at the
    // same step and in the same order. When a code list is refused the function returns false with
    // both outputs half built, and the caller must drop them.
    params.clear();
    const QString comp = edtCompetencia->text();
    // The function's three arguments are initial date, final date and competence, and the side not
    // in use is passed as null. The competence is turned from month/year to year and month:
    // "03/2024" gives "2024" + "03", so "202403" is bound.
    if (semTexto(edtCompetencia)) {
        params << RelComum::Data(edtDataIni) << RelComum::Data(edtDataFin) << QVariant();
    } else {
        params << QVariant() << QVariant() << (comp.mid(3, 4) + comp.left(2));
    }
    // The constant condition lets each later filter begin with " and" without knowing whether it
    // is the first. The inner joins drop production whose procedure or unit isn't in its register.
    sql = QStringLiteral(" from f_gera_proced_bpa(?, ?, ?) bp"
                         " inner join procednovo pn on pn.codigo = bp.proced"
                         " inner join ups up on up.cod = bp.unid"
                         " where 1 = 1");
    // A physician's line counts once however many physician occupations
    // (one per unit or occupation) he holds.
    if (chkMedico->isChecked())
        sql += QStringLiteral(" and exists (select 1 from funcesp fe inner join cbo cm on cm.codigo = fe.cbo"
                              " where fe.codfunc = bp.func and cm.medico = 1)");
    // This fragment leaves its subquery open after the last "and", so each use must add a
    // condition and the closing parenthesis. tem01 below is a finished test and can be used as it
    // stands.
    const QString reg = QStringLiteral(" exists (select 1 from procedregistro pr where pr.procednovo = bp.proced and ");
    const QString consolidado = QStringLiteral("upper(bp.origem) in ('P', 'D', 'V', 'G', 'E')");
    const QString individual = QStringLiteral("upper(bp.origem) in ('F', 'X', 'G')");
    const QString tem01 = reg + QStringLiteral("pr.registro = '01')");
    const bool indivConsol = m_flagIndivConsol == QLatin1String("S");
    // The choice pairs the registers a procedure has with the origin of the line. Because these
    // are exists tests and not joins, a line of origin G whose procedure has both registers 01 and
    // 02 passes once in the first case and its quantity isn't doubled.
    switch (indice(rbRegistro, 3)) {
    case 0:
        sql += QStringLiteral(" and") + reg + QStringLiteral("((pr.registro = '01' and ") + consolidado
               + QStringLiteral(") or (pr.registro = '02' and ") + individual + QStringLiteral(")))");
        break;
    case 1:
        sql += QStringLiteral(" and (") + reg + QStringLiteral("pr.registro = '01' and ") + consolidado
               + QStringLiteral(")");
        // With the flag at S, a line from an individual origin also counts as consolidated if its
        // procedure has both registers. For example, a line of origin F under a procedure with 01
        // and 02 is listed here, and the next case then leaves it out.
        if (indivConsol)
            sql += QStringLiteral(" or (") + reg + QStringLiteral("pr.registro = '02' and ") + individual
                   + QStringLiteral(") and") + tem01 + QStringLiteral(")");
        sql += QStringLiteral(")");
        break;
    default:
        // Origin G enters only when the procedure has no register 01. For F and X the flag
        // decides: at S the same rule holds, otherwise having some register other than 01 is
        // enough. So a line of origin F under a procedure with 01 and 02 is listed here only when
        // the flag is off. The "not exists" also accepts a procedure with no register row.
        sql += QStringLiteral(" and ((upper(bp.origem) = 'G' and not") + tem01
               + QStringLiteral(") or (upper(bp.origem) in ('F', 'X') and ")
               + (indivConsol ? QStringLiteral("not") + tem01
                              : QStringLiteral("(not") + tem01 + QStringLiteral(" or") + reg
                                    + QStringLiteral("pr.registro <> '01'))"))
               + QStringLiteral("))");
        break;
    }
    // Position 0 means no origin filter, so the letters start at position 1 and the index is
    // shifted by one: 5, "Exame", reads letter 4, which is X.
    const int origem = indice(rbOrigem, 8);
    if (origem > 0) {
        sql += QStringLiteral(" and bp.origem = ?");
        params << QString(QStringLiteral("FPDVXGE").at(origem - 1));
    }
    if (cboxFinanciamento->currentText() != QLatin1String("TODOS") && cboxFinanciamento->currentIndex() >= 0) {
        sql += QStringLiteral(" and pn.tpfinanc = ?");
        params << cboxFinanciamento->currentText();
    }
    // Each list appends its condition and values to the same text and parameters, so these calls
    // must stay in step with the "?" marks already written. Unit and server pass their columns as
    // they are, while procedure and CBO are cast to text and compared with upper-cased input.
    if (chkUnidade->isChecked() && !CondicaoListaCodigos(QStringLiteral("bp.unid"), edtUnidade->text(), true, sql, params, edtUnidade))
        return false;
    if (chkServidor->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("bp.func"), edtServidor->text(), true, sql, params, edtServidor))
        return false;
    if (chkProcedimento->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("cast(bp.proced as varchar(200))"), edtProcedimento->text().toUpper(),
                                 false, sql, params, edtProcedimento))
        return false;
    if (chkCBO->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("cast(bp.cbo as varchar(200))"), edtCBO->text().toUpper(), false, sql,
                                 params, edtCBO))
        return false;
    // The range applies only when both ends are filled; with one end blank, no age condition is
    // added. Both ends are included, so 10 and 12 select ages 10, 11 and 12.
    if (chkIdade->isChecked() && !edtIdadeIni->text().trimmed().isEmpty() && !edtIdadeFin->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and bp.idade between ? and ?");
        params << edtIdadeIni->text().toInt() << edtIdadeFin->text().toInt();
    }
    if (chkComServidor->isChecked()) sql += QStringLiteral(" and bp.func is not null");
    return true;
}

void TfrmSel_BPACompetencia::ImprimeAnalitico(const QString& from, const QVariantList& params)
{
    // The grouping option folds the ages of a procedure marked 'N' into 0. Quantities 1, 2 and 4
    // at ages 20, 35 and 60, for the same unit and CBO, become one row of age 0 with 7. The
    // expression is reused in the select, group by and order by, which must agree. The age filter
    // still tests the real age.
    const QString idade = chkAgrupaIdade->isChecked()
        ? QStringLiteral("case when pn.valida_idade = 'N' then 0 else bp.idade end") : QStringLiteral("bp.idade");
    // The origin joins the columns and the grouping only when one origin was chosen. With all
    // origins, equal rows from different origins are added together instead of being listed apart.
    const bool comOrigem = indice(rbOrigem, 8) > 0;
    const QString complex = QStringLiteral("substring(pn.complex from 1 for 2)");
    QString sql = QStringLiteral("select ") + idade + QStringLiteral(" as IDADE, bp.unid as UNID, bp.cbo as CBO,"
                  " bp.proced as PROCED, sum(bp.qtd) as QTD, pn.nome as NOME, ") + complex + QStringLiteral(" as COMPLEX")
                  + (comOrigem ? QStringLiteral(", bp.origem as ORIGEM") : QString()) + from
                  + QStringLiteral(" group by bp.cbo, bp.proced, pn.nome, ") + idade
                  + (comOrigem ? QStringLiteral(", bp.origem") : QString()) + QStringLiteral(", ") + complex
                  + QStringLiteral(", bp.unid");
    // The break expression must lead the sort, because the report opens a new group whenever that
    // field changes. Sorted otherwise, one unit would come up in several groups with partial
    // totals.
    const QString quebra[] = {QStringLiteral("bp.unid"), QStringLiteral("bp.cbo"), QStringLiteral("bp.proced"), idade};
    const QString ordem[] = {QStringLiteral("bp.cbo, bp.proced, ") + idade, QStringLiteral("bp.proced, ") + idade,
                             idade + QStringLiteral(", bp.proced"), QStringLiteral("sum(bp.qtd), bp.proced")};
    const int q = indice(rbQuebra, 4);
    sql += QStringLiteral(" order by ") + quebra[q] + QStringLiteral(", ") + ordem[indice(rbOrdem, 4)];

    TfrmRel_BPACompet_Analitico rel(this);
    rel.qrlTituloRel->Text = tituloRel(QStringLiteral("Relatório Analítico de Procedimentos"));
    rel.qrlFinanciamento->Text = QStringLiteral("Tipo de Financiamento.: ") + cboxFinanciamento->currentText();
    rel.qrlInstrumento->Text = QStringLiteral("Instrumento de Registro.: ") + instrumento();
    // The break type must be set before PreparaQuebra, which reads it to choose the field, names
    // and header text. The group must in turn exist before the report is emitted.
    rel.TipoQuebra = q;
    rel.PreparaQuebra();
    RelComum::Emite(rel, sql, params, windowTitle());
}

void TfrmSel_BPACompetencia::ImprimeSintetico(const QString& from, const QVariantList& params)
{
    // The chosen position means something else here than in the detailed report: 0 sorts by name,
    // and 2 by descending quantity. Quantities 5, 9 and 9 come out as 9, 9, 5 at position 2 and as
    // 5, 9, 9 at position 3, with ties ordered by procedure code.
    const QString ordem[] = {QStringLiteral("pn.nome"), QStringLiteral("bp.proced"),
                             QStringLiteral("sum(bp.qtd) desc, bp.proced"), QStringLiteral("sum(bp.qtd), bp.proced")};
    const QString sql = QStringLiteral("select bp.proced as PROCED, pn.nome as NOME, sum(bp.qtd) as QTD") + from
                        + QStringLiteral(" group by bp.proced, pn.nome order by ") + ordem[indice(rbOrdem, 4)];
    // The report is a local object, so its printing must have ended by the time Emite returns.
    TfrmRel_BPACompet_Sintetico rel(this);
    rel.qrlTituloRel->Text = tituloRel(QStringLiteral("Relatório Sintético de Procedimentos"));
    rel.qrlFinanciamento->Text = QStringLiteral("Tipo de Financiamento.: ") + cboxFinanciamento->currentText();
    rel.qrlInstrumento->Text = QStringLiteral("Instrumento de Registro.: ") + instrumento();
    RelComum::Emite(rel, sql, params, windowTitle());
}

QString TfrmSel_BPACompetencia::tituloRel(const QString& titulo) const
{
    // This is the same test that chooses the query's period, so the title names the period
    // actually read as long as the edit doesn't change between the two.
    if (!semTexto(edtCompetencia))
        return titulo + QStringLiteral(" para competência.: ") + edtCompetencia->text();
    return TFuncaoGeral::TituloPeriodo(titulo, edtDataIni, edtDataFin);
}

void TfrmSel_BPACompetencia::btnImprimeClick()
{
    // The early returns below leave only the lambda. Each one comes before the first report, so a
    // refused period or code list prints nothing.
    RelComum::Protegido(this, [this] {
        // In the date mode the dates go through the period check, whatever
        // the (disabled) competence edit still shows.
        if (rbData->isChecked()) edtCompetencia->clear();
        // Putting "01/" in front turns the competence into a full date that the date check can
        // judge: "13/2024" becomes "01/13/2024", which has no such month and is refused.
        if (semTexto(edtCompetencia)) {
            if (TFuncaoGeral::PeriodoInvalido(edtDataIni, edtDataFin)) return;
        } else if (!TFuncaoGeral::DataValida(QStringLiteral("01/") + edtCompetencia->text())) {
            TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompetencia);
            return;
        }
        // The setting is read again at each print and must be stored before MontaFromProducao,
        // which tests it. Trimming and upper-casing make " s " count as S. An empty value is
        // stored as N, and anything other than S leaves the option off.
        const QString flag =
            TFuncaoConfig::LeConfigAux(QStringLiteral("BPA_INDIV_P_CONSOL"), QStringLiteral("F")).trimmed().toUpper();
        m_flagIndivConsol = flag.isEmpty() ? QStringLiteral("N") : flag;
        if (rbCompetencia->isChecked())
            for (QLineEdit* e : {edtDataIni, edtDataFin, edtDiaIni, edtDiaFin}) e->clear();
        QString from;
        QVariantList params;
        if (!MontaFromProducao(from, params)) return;
        // Position 0 prints both reports, 1 only the detailed one and 2 only the summary. Both
        // receive the same conditions and values, so they cover the same selection, although each
        // runs its own query.
        const int r = indice(rbRelatorio, 3);
        if (r != 2) ImprimeAnalitico(from, params);
        if (r != 1) ImprimeSintetico(from, params);
    });
}
