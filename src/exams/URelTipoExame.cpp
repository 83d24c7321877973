/*
 * Prints the exam types with their quantity, option and value at each place, using one window and
 * one layout. The window gathers two optional code lists, an order and a page break option; bt_ok
 * turns them into a query through MontaSQL, builds a new layout and passes both to
 * RelComum::Emite. The layout groups by the type's code, so either order has to keep the rows of
 * one code together.
 */
#include "URelTipoExame.h"

#include "ClassRegistry.h"
#include "ReportEngine.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "UExamesPesquisa.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "URelComum.h"
#include "URelExameAgendado.h"
#include "URelExamesComum.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_tipo);
REGISTRA_CLASSE(Tfrm_rel_tipo);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

QString Tfrm_rel_tipo::Opcao(const QString& opcao)
{
    // Blanks are trimmed first, so a field of spaces counts as not informed and " p " still gives
    // "Próprio".
    const QString o = opcao.trimmed();
    if (o.isEmpty()) return S("Nao Informado");
    return o.compare(S("P"), Qt::CaseInsensitive) == 0 ? S("Próprio") : S("Outros");
}

Tfrm_rel_tipo::Tfrm_rel_tipo(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(S("frm_rel_tipo"));
    qrpPrincipal.Caption = S("Visualização de Impressão");
    qrlTituloRel->Text = S("Cadastro de Tipo de Exames");
    qrsData->Text = S("Data: [DATE]");
    expPagina->Text = S("Página: [PAGE]");
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    const std::pair<qreal, const char*> cols[] = {{0, "Código"}, {20, "Local"}, {110, "Quantidade"}, {135, "Opção"}, {162, "Valor"}};
    for (const auto& [x, t] : cols) ColumnHeaderBand1->AddLabel(x, 0.5, 24, 4.5, S(t));
    // The type breaks by its code: two types of one name are two groups.
    Grupo = &qrpPrincipal.AddGroup(S("COD"));
    TReportBand& h = Grupo->Header(7);
    h.Font.Bold = true;
    h.AddField(0, 1, 180, 4.5, S("DESCRICAO")).prefix(S("Tipo: "));
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0.5, 18, 4, S("CODIGO")).right();
    DetailBand1->AddField(20, 0.5, 88, 4, S("NOME"));
    DetailBand1->AddField(110, 0.5, 22, 4, S("QUANTIDADE")).right();
    DetailBand1->AddCalc(135, 0.5, 26, 4, [](const TReportRow& r) { return QVariant(Opcao(r.value(S("OPCAO")).toString())); });
    DetailBand1->AddCalc(162, 0.5, 27, 4, [](const TReportRow& r) {
        // A null value prints a text, which keeps it apart from a price of zero.
        const QVariant v = r.value(S("VALOR"));
        return QVariant(v.isNull() ? S("Nao Informado") : TReportFormat::number(v.toDouble(), 2, false));
    }).right();
    TReportBand& f = Grupo->Footer(7);
    f.Font.Bold = true;
    // The query gives one row for each TIPOXLOCAL entry, so the row count of a type is its number
    // of priced places.
    f.AddCount(0, 1, 100, 4.5).prefix(S("Total de Locais: "));
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 0;
}

Tfrm_relatorio_tipo::Tfrm_relatorio_tipo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frm_relatorio_tipo"));
    setWindowTitle(S("Relatório de Tipos"));
    auto* sel = new QGroupBox(S("  Seleção  "), this);
    auto* g = new QGridLayout(sel);
    int linha = 0;
    // Adds one row of the selection grid and sets the member pointers through its reference
    // parameters. It has to run before the connects below, which need the buttons.
    const auto lista = [&](const QString& t, const char* nc, const char* ne, const char* nb, QCheckBox*& c, QLineEdit*& e,
                           QToolButton*& b) {
        c = botao<QCheckBox>(sel, nc, t);
        e = componente<QLineEdit>(sel, ne);
        e->setAccessibleName(ExamesCampos::NomeDaLista(t));
        b = botao<QToolButton>(sel, nb, S("..."));
        ExamesCampos::NomeiaBotao(b, t);
        // Without a focus policy the button leaves the focus in the edit when clicked, so a search
        // does not count as leaving the list.
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(c, linha, 0);
        g->addWidget(e, linha, 1);
        // The row advances only with the last of the three widgets, so box, edit and button share
        // it.
        g->addWidget(b, linha++, 2);
        // Called once by hand because toggled fires only on a change, and the edit has to match
        // the box from the start. The connected lambda copies the two pointers, so it does not
        // depend on the parameters after this call ends.
        TFuncaoGeral::HabilitaEdit(c, e);
        connect(c, &QCheckBox::toggled, this, [c, e] { TFuncaoGeral::HabilitaEdit(c, e); });
        e->installEventFilter(this);
        ListaCodigos::FiltraColagem(e);   // a paste keeps what typing would
    };
    lista(S("Exame:"), "chkExame", "edt_Exame", "spbtnPesqExame", chkExame, edt_Exame, spbtnPesqExame);
    lista(S("Local:"), "chkLocal", "edt_local", "spbtnPesqLocal", chkLocal, edt_local, spbtnPesqLocal);
    auto* ordem = new QGroupBox(S("  Ordenar por  "), this);
    rbCodigo = botao<QRadioButton>(ordem, "rbCodigo", S("Codigo"));
    rbNome = botao<QRadioButton>(ordem, "rbNome", S("Nome"));
    rbCodigo->setChecked(true);
    auto* lo = new QVBoxLayout(ordem);
    lo->addWidget(rbCodigo);
    lo->addWidget(rbNome);
    // Also creates the page break box and the two buttons, which the connects below use.
    RelExames::Rodape(this, sel, ordem, chkAvancarPagina, bt_ok, bt_fechar);
    connect(spbtnPesqExame, &QToolButton::clicked, this, [this] { RelExames::PesquisaExame(chkExame, edt_Exame); });
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { RelExames::PesquisaLocal(chkLocal, edt_local); });
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_tipo::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_relatorio_tipo::eventFilter(QObject* watched, QEvent* event)
{
    // Any edit other than edt_Exame falls to the place search, which holds while the window has
    // two lists; a third would need its own case.
    if (TeclaListaExame(watched, event, [this](QLineEdit* e) { (e == edt_Exame ? spbtnPesqExame : spbtnPesqLocal)->click(); }))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

QString Tfrm_relatorio_tipo::MontaSQL(QVariantList& params) const
{
    // The constant condition keeps the where clause valid when neither list adds anything. The
    // inner joins leave out a type that has no TIPOXLOCAL row.
    QString sql = S("select T.COD, T.DESCRICAO, L.CODIGO, L.NOME, X.QUANTIDADE, X.OPCAO, X.VALOR from TIPOXLOCAL X "
                    "join TIPO_EXAME T on T.COD = X.TIPO join LOCAL_EXAME L on L.CODIGO = X.LOCAL where 1 = 1");
    sql += RelComum::Lista(chkLocal, S("X.LOCAL"), edt_local, params);
    sql += RelComum::Lista(chkExame, S("T.COD"), edt_Exame, params);
    // T.COD stays in the order by name as well: with two types of one name, say codes 3 and 9,
    // sorting by name and place alone would mix their rows and repeat the group headers.
    return sql + (rbNome->isChecked() ? S(" order by T.DESCRICAO, T.COD, L.CODIGO") : S(" order by T.COD, L.CODIGO"));
}

void Tfrm_relatorio_tipo::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        Tfrm_rel_tipo rel;
        // The layout is new on each click, so an unticked box needs no reset; the flag has to be
        // set before Emite.
        if (chkAvancarPagina->isChecked()) rel.Grupo->Header().ForceNewPage = true;
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}
