/*
 * Holds two report windows, the exam agenda of a month and the register of exam places, each with
 * the layout it prints. In both windows the confirm button calls MontaSQL, which turns the filled
 * filters into conditions and bound values, then creates the layout and passes it with the
 * statement to RelComum::Emite. The layouts take their fields by column name, so the select lists
 * and the bands must change together. An event filter opens the searches from the keyboard, and in
 * the agenda window it also checks the month when its field loses focus.
 */
#include "URelAgendaLocalExame.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisa_Montagem.h"
#include "URelComum.h"
#include "URelExameAgendado.h"
#include "URelExamesComum.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Registration lets the windows and layouts be created by class name, so renaming a class also
// changes the name its callers must use.
REGISTRA_CLASSE(Tfrm_relatorio_agenda_ex);
REGISTRA_CLASSE(Tfrm_rel_agenda_ex);
REGISTRA_CLASSE(TfrmRel_LocalExame);
REGISTRA_CLASSE(Tfrm_rel_local);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Gives both layouts the same title, date, page number and total line. It works on bands and
// labels that TfrmCustomRel has already created, so it belongs in the body of a derived
// constructor.
void cabecalho(TfrmCustomRel& r, const char* nome, const char* titulo)
{
    r.setObjectName(S(nome));
    r.qrpPrincipal.Caption = S("Visualização de Impressão");
    r.qrlTituloRel->Text = S(titulo);
    r.qrsData->Text = S("Data: [DATE]");
    r.expPagina->Text = S("Página: [PAGE]");
    r.SummaryBand1->Height = 8;
    r.SummaryBand1->Font.Bold = true;
    // Moves the total to the left edge, where the prefix set by each layout reads as the start of
    // the line.
    r.QRExprTotal->X = 0;
    r.QRExprTotal->Y = 2;
    r.QRExprTotal->W = 100;
    r.QRExprTotal->Align = TReportAlign::Left;
}

} // namespace

// ---------------------------------------------------------------- agenda

Tfrm_rel_agenda_ex::Tfrm_rel_agenda_ex(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "frm_rel_agenda_ex", "Agenda de Exame");
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    // The left positions are repeated by the detail fields below: moving a column means changing
    // both places.
    const std::pair<qreal, const char*> cols[] = {{0, "Data"}, {24, "Hora"}, {40, "Local"}, {100, "Tipo"}, {165, "Quantidade"}};
    for (const auto& [x, t] : cols) ColumnHeaderBand1->AddLabel(x, 0.5, 24, 4.5, S(t));
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0.5, 22, 4, S("DATA")).format(TReportFormat::Date());
    // An invalid time turns into empty text, so a booking without an hour leaves the column blank.
    DetailBand1->AddCalc(24, 0.5, 14, 4, [](const TReportRow& r) { return QVariant(r.value(S("HORA")).toTime().toString(S("HH:mm"))); });
    DetailBand1->AddField(40, 0.5, 58, 4, S("NOME"));
    DetailBand1->AddField(100, 0.5, 63, 4, S("DESCRICAO"));
    DetailBand1->AddField(165, 0.5, 20, 4, S("QTD")).right();
    QRExprTotal->prefix(S("Total de Exames: "));
}

Tfrm_relatorio_agenda_ex::Tfrm_relatorio_agenda_ex(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frm_relatorio_agenda_ex"));
    setWindowTitle(S("Relatório da Agenda"));
    auto* sel = new QGroupBox(S("  Seleção  "), this);
    auto* g = new QGridLayout(sel);
    msk_competencia = componente<QLineEdit>(sel, "msk_competencia");
    // With this mask an empty field reads as "/", the text that msk_competenciaExit and MontaSQL
    // take for "no month given".
    msk_competencia->setInputMask(S("99/9999;_"));
    msk_competencia->setMaximumWidth(70);
    msk_competencia->installEventFilter(this);
    g->addWidget(rotulo(S("Competência:"), msk_competencia, sel), 0, 0);
    g->addWidget(msk_competencia, 0, 1);
    // Lista fills the check box, field and button members handed to it, so the connections that
    // use them have to come after these calls.
    RelExames::Lista(this, sel, g, 1, S("Tipo:"), "chkExame", "edt_tipo", "spbtnPesqExame", chkExame, edt_tipo, spbtnPesqExame);
    RelExames::Lista(this, sel, g, 2, S("Local:"), "chkLocal", "edt_local", "spbtnPesqLocal", chkLocal, edt_local, spbtnPesqLocal);
    auto* ordem = new QGroupBox(S("  Ordenar por  "), this);
    ordem->setObjectName(S("gbOrdenar"));
    rbCodigo = botao<QRadioButton>(ordem, "rbCodigo", S("Codigo"));
    rbCodigo->setChecked(true);
    (new QVBoxLayout(ordem))->addWidget(rbCodigo);
    RelExames::Rodape(this, sel, ordem, chkAvancarPagina, bt_ok, bt_fechar);
    connect(spbtnPesqExame, &QToolButton::clicked, this, [this] { RelExames::PesquisaExame(chkExame, edt_tipo); });
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { RelExames::PesquisaLocal(chkLocal, edt_local); });
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_agenda_ex::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void Tfrm_relatorio_agenda_ex::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(msk_competencia, 15);
}

// Accepts an empty month or a real one and returns false after the message otherwise. It runs when
// the field loses focus and again from bt_okClick, which needs the result to stop the print.
bool Tfrm_relatorio_agenda_ex::msk_competenciaExit()
{
    const QString c = msk_competencia->text();
    if (c.trimmed() == S("/")) return true;
    // A first day is put in front to let QDate judge the month: "02/2024" becomes "01/02/2024" and
    // passes, while "13/2024" fails.
    if (QDate::fromString(S("01/") + c, S("dd/MM/yyyy")).isValid()) return true;
    TFuncaoGeral::Mensagem(S("Competência Inválida!"), msk_competencia);
    msk_competencia->setFocus();
    return false;
}

bool Tfrm_relatorio_agenda_ex::eventFilter(QObject* watched, QEvent* event)
{
    // The result is not used and the event is not consumed, so the field still handles its own
    // loss of focus.
    if (watched == msk_competencia && event->type() == QEvent::FocusOut && SaidaReal(event)) msk_competenciaExit();
    // There are two list fields in this window, so whichever is not the type is taken for the
    // place. A third list would need its own case here.
    if (TeclaListaExame(watched, event, [this](QLineEdit* e) { (e == edt_tipo ? spbtnPesqExame : spbtnPesqLocal)->click(); }))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

QString Tfrm_relatorio_agenda_ex::MontaSQL(QVariantList& params) const
{
    // "where 1 = 1" lets each filter begin with " and " whether or not another one came before.
    // The plain joins leave out a booking whose place or type does not exist. QTD is 1 in each
    // row, as a row is one exam.
    QString sql = S("select A.DATA, A.HORA, L.NOME, T.DESCRICAO, 1 as QTD from AGENDA_EXAME A "
                    "join LOCAL_EXAME L on L.CODIGO = A.LOCAL join TIPO_EXAME T on T.COD = A.TIPO where 1 = 1");
    if (msk_competencia->text().trimmed() != S("/")) {
        // COMP is compared as text with the field as typed, slash included, such as "02/2024".
        sql += S(" and A.COMP = ?");
        params << msk_competencia->text();
    }
    // Each call may add text to the statement and values to params, so both must grow in the same
    // order. An exchange of the text alone would bind the types to the place condition.
    sql += RelComum::Lista(chkExame, S("A.TIPO"), edt_tipo, params);
    sql += RelComum::Lista(chkLocal, S("A.LOCAL"), edt_local, params);
    // CODIGO settles the order of bookings with the same date and hour, so repeated prints come
    // out alike.
    return sql + S(" order by A.DATA, A.HORA, A.CODIGO");
}

void Tfrm_relatorio_agenda_ex::bt_okClick()
{
    // Checked again here because the message on leaving the field does not by itself stop the
    // button.
    if (!msk_competenciaExit()) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        Tfrm_rel_agenda_ex rel;
        // Has to be set before Emite, which produces the report from the layout as it stands. The
        // layout is a local object and is gone when this block ends.
        rel.DetailBand1->ForceNewPage = chkAvancarPagina->isChecked();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// ---------------------------------------------------------------- places

Tfrm_rel_local::Tfrm_rel_local(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "frm_rel_local", "Cadastro de Locais");
    ColumnHeaderBand1->Height = 0;
    DetailBand1->Height = 38;
    const auto nome = [](const char* campo) {
        const QString c = S(campo);
        // The column name is captured by value because the returned function runs when the report
        // is rendered, after this constructor has ended.
        return [c](const TReportRow& r) {
            const QString v = r.value(c).toString().trimmed();
            // The street, district and city come from left joins and are null when the code has no
            // match; blank names are treated the same way.
            return QVariant(v.isEmpty() ? S("Nao Informado") : v);
        };
    };
    TReportBand& d = *DetailBand1;
    d.AddLabel(0, 1, 28, 4.5, S("Código")).bold();
    d.AddField(30, 1, 30, 4.5, S("CODIGO"));
    d.AddLabel(0, 6, 28, 4.5, S("Nome:")).bold();
    d.AddField(30, 6, 150, 4.5, S("NOME"));
    d.AddLabel(0, 11, 28, 4.5, S("Endereço:")).bold();
    d.AddCalc(30, 11, 150, 4.5, nome("NOME_RUAS"));
    d.AddLabel(0, 16, 28, 4.5, S("Número:")).bold();
    d.AddField(30, 16, 40, 4.5, S("NUMERO"));
    d.AddLabel(0, 21, 28, 4.5, S("Bairro:")).bold();
    d.AddCalc(30, 21, 150, 4.5, nome("NOME_BAIRROS"));
    d.AddLabel(0, 26, 28, 4.5, S("Cidade:")).bold();
    d.AddCalc(30, 26, 150, 4.5, nome("NOME_CIDADES"));
    d.AddLabel(0, 31, 28, 4.5, S("Telefone:")).bold();
    d.AddField(30, 31, 60, 4.5, S("FONE"));
    d.AddHLine(37);
    QRExprTotal->prefix(S("Total de Locais: "));
}

TfrmRel_LocalExame::TfrmRel_LocalExame(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmRel_LocalExame"));
    setWindowTitle(S("Locais de Exames"));
    auto* sel = new QGroupBox(S("  Seleção  "), this);
    auto* g = new QGridLayout(sel);
    RelExames::Lista(this, sel, g, 0, S("Local:"), "chkLocal", "edt_local", "spbtnPesqLocal", chkLocal, edt_local, spbtnPesqLocal);
    RelExames::Lista(this, sel, g, 1, S("Município:"), "chkCidade", "edt_cidade", "spbtnPesqCidade", chkCidade, edt_cidade,
                     spbtnPesqCidade);
    RelExames::Lista(this, sel, g, 2, S("Bairro:"), "chkBairro", "edt_bairro", "spbtnPesqBairro", chkBairro, edt_bairro,
                     spbtnPesqBairro);
    auto* ordem = new QGroupBox(S("  Ordenar por  "), this);
    ordem->setObjectName(S("gbOrdenar"));
    rbCodigo = botao<QRadioButton>(ordem, "rbCodigo", S("Codigo"));
    rbNome = botao<QRadioButton>(ordem, "rbNome", S("Nome"));
    rbCodigo->setChecked(true);
    auto* lo = new QVBoxLayout(ordem);
    lo->addWidget(rbCodigo);
    lo->addWidget(rbNome);
    auto* opcoes = new QGroupBox(S(" Opções "), this);
    opcoes->setObjectName(S("gbOpcoes"));
    chkAvancarPagina = botao<QCheckBox>(opcoes, "chkAvancarPagina", S("Avançar Página"));
    (new QVBoxLayout(opcoes))->addWidget(chkAvancarPagina);
    bt_ok = botao<QPushButton>(this, "bt_ok", S("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", S("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(sel);
    auto* h = new QHBoxLayout;
    h->addWidget(ordem);
    h->addWidget(opcoes);
    v->addLayout(h);
    v->addStretch();
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    const bool maiuscula = dmConexao && dmConexao->LetraMaiuscula;
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { RelExames::PesquisaLocal(chkLocal, edt_local); });
    connect(spbtnPesqCidade, &QToolButton::clicked, this, [this, maiuscula] {
        // The search opens only while the filter's box is checked; otherwise a click on the button
        // does nothing. The district below follows the same rule.
        if (chkCidade->isChecked()) TPesq_Monta::Pesquisa(S("frmMunicipio"), S("spbtnPesqCidade"), maiuscula, edt_cidade, chkCidade);
    });
    connect(spbtnPesqBairro, &QToolButton::clicked, this, [this, maiuscula] {
        if (chkBairro->isChecked()) TPesq_Monta::Pesquisa(S("frmBairro"), S("spbtnPesqBairro"), maiuscula, edt_bairro, chkBairro);
    });
    connect(bt_ok, &QPushButton::clicked, this, &TfrmRel_LocalExame::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool TfrmRel_LocalExame::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first, since the cast to QKeyEvent is valid only for key events. F3
    // on the city or district is dealt with before the general list handling, and returning true
    // keeps the key from going further.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3
        && (watched == edt_cidade || watched == edt_bairro)) {
        int k = Qt::Key_F3;
        const bool maiuscula = dmConexao && dmConexao->LetraMaiuscula;
        if (watched == edt_cidade) TFuncaoLocal::TeclaPesquisa(S("frmMunicipio"), spbtnPesqCidade, k, maiuscula);
        else TFuncaoLocal::TeclaPesquisa(S("frmBairro"), spbtnPesqBairro, k, maiuscula);
        return true;
    }
    // Covers the keys not taken above, for the three lists: a field that is neither the place nor
    // the city is taken for the district.
    if (TeclaListaExame(watched, event, [this](QLineEdit* e) {
            (e == edt_local ? spbtnPesqLocal : e == edt_cidade ? spbtnPesqCidade : spbtnPesqBairro)->click();
        }))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

QString TfrmRel_LocalExame::MontaSQL(QVariantList& params) const
{
    // ENDERECO, BAIRRO and CIDADE hold codes, and the joined tables give their names. The left
    // joins keep a place in the register even when one of these codes is empty or unknown.
    QString sql = S("select L.CODIGO, L.NOME, L.ENDERECO, L.NUMERO, L.BAIRRO, L.CIDADE, L.FONE, R.NOME_RUAS, B.NOME_BAIRROS, "
                    "C.NOME_CIDADES from LOCAL_EXAME L left join RUAS R on R.CODI_RUAS = L.ENDERECO "
                    "left join BAIRROS B on B.CODI_BAIRROS = L.BAIRRO left join CIDADES C on C.CODI_CIDADES = L.CIDADE "
                    "where 1 = 1");
    // The three calls add conditions and values in step, so params matches the placeholders from
    // left to right. Filters on more than one list are combined with "and".
    sql += RelComum::Lista(chkLocal, S("L.CODIGO"), edt_local, params);
    sql += RelComum::Lista(chkCidade, S("L.CIDADE"), edt_cidade, params);
    sql += RelComum::Lista(chkBairro, S("L.BAIRRO"), edt_bairro, params);
    // Places with the same name follow their code, which keeps their order fixed.
    return sql + (rbNome->isChecked() ? S(" order by L.NOME, L.CODIGO") : S(" order by L.CODIGO"));
}

void TfrmRel_LocalExame::bt_okClick()
{
    // No check comes first, as there is no month here: with no filter given the whole register is
    // printed.
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        Tfrm_rel_local rel;
        rel.DetailBand1->ForceNewPage = chkAvancarPagina->isChecked();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}
