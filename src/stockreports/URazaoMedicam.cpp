/*
 * Lets the user pick a final date, a warehouse, an item and one of its lots, then builds and
 * previews the ledger of that lot. Codes can be typed or chosen in a search window; both ways end
 * in the same exit methods, which look up the name and leave it empty when nothing is found.
 * Imprime relies on those names as proof that the codes exist, then joins the movement statement,
 * the present balance and the captions into the report. The medicine-or-material choice decides
 * the tables and wording throughout, so switching it clears the item and lot.
 */
#include "URazaoMedicam.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UqrRazaoMedicam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmRazaoMedicam);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Used both to write dates into the edits and to read the expiry back, so it must keep the shape
// of the input mask in edicaoData.
const QString Formato = QStringLiteral("dd/MM/yyyy");

QLineEdit* edicaoData(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    // With this mask an untouched edit still returns its two slashes, so emptiness cannot be
    // tested with isEmpty; Imprime checks the date itself.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(90);
    return e;
}

// The whole number typed in a code edit, or 0.
int codigo(const QLineEdit* e)
{
    // " 12 " gives 12, while an empty text, "3,5" or a number too large for int gives 0, which the
    // callers that look up names treat as no code.
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}
} // namespace

TfrmRazaoMedicam::TfrmRazaoMedicam(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmRazaoMedicam"));
    setWindowTitle(S("Relatório de Razão de Medicamentos"));
    btnImprimir->setObjectName(S("btnImprime"));
    btnImprimir->setText(S("Imprimir"));

    auto* grupo = new QGroupBox(S("Seleção"), this);
    grupo->setObjectName(S("gbSelecao"));
    auto* g = new QGridLayout(grupo);
    Filtros->addWidget(grupo, m_linha++, 0, 1, 3);

    edtDtFinal = edicaoData(grupo, "edtDtFinal");
    g->addWidget(rotulo(S("Data Final:"), edtDtFinal, grupo), 0, 0);
    g->addWidget(edtDtFinal, 0, 1);

    edtCodAlmox = componente<QLineEdit>(grupo, "edtCodAlmox");
    btnPesqAlmo = botao<QToolButton>(grupo, "btnPesqAlmo", S("..."));
    edtNomeAlmox = componente<QLineEdit>(grupo, "edtNomeAlmox");
    g->addWidget(rotulo(S("Almoxarifado:"), edtCodAlmox, grupo), 1, 0);
    g->addWidget(edtCodAlmox, 1, 1);
    g->addWidget(btnPesqAlmo, 1, 2);
    g->addWidget(edtNomeAlmox, 1, 3);

    edtCodPeca = componente<QLineEdit>(grupo, "edtCodPeca");
    btnPesqPeca = botao<QToolButton>(grupo, "btnPesqPeca", S("..."));
    edtNomePeca = componente<QLineEdit>(grupo, "edtNomePeca");
    lblLiteral = rotulo(S("Medicamento:"), edtCodPeca, grupo, S("lblLiteral"));
    g->addWidget(lblLiteral, 2, 0);
    g->addWidget(edtCodPeca, 2, 1);
    g->addWidget(btnPesqPeca, 2, 2);
    g->addWidget(edtNomePeca, 2, 3);

    edtLote = componente<QLineEdit>(grupo, "edtLote");
    btnPesqLote = botao<QToolButton>(grupo, "btnPesqLote", S("..."));
    g->addWidget(rotulo(S("Número  Lote:"), edtLote, grupo), 3, 0);
    g->addWidget(edtLote, 3, 1);
    g->addWidget(btnPesqLote, 3, 2);

    edtDtValid = edicaoData(grupo, "edtDtValid");
    g->addWidget(rotulo(S("Validade do Lote:"), edtDtValid, grupo), 4, 0);
    g->addWidget(edtDtValid, 4, 1);

    // The names are filled by the lookups alone. Were they editable, a typed name would pass the
    // checks in Imprime without a matching code.
    for (QLineEdit* e : {edtNomeAlmox, edtNomePeca}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Without focus the buttons stay out of the tab order, and clicking one does not take the
    // focus from the edit being typed in.
    for (QToolButton* b : {btnPesqAlmo, btnPesqPeca, btnPesqLote}) b->setFocusPolicy(Qt::NoFocus);
    EditListaCodigos(edtCodAlmox);
    EditListaCodigos(edtCodPeca);
    // The edits send their events through eventFilter, which gives them the F2 search and, for the
    // two codes, the lookup on leaving.
    for (QLineEdit* e : {edtCodAlmox, edtCodPeca, edtLote}) e->installEventFilter(this);

    ChkZebrado = CriaOpcao("ChkZebrado", QString(), S("Emitir com Linhas Zebradas"));
    ChkZebrado->setChecked(true);
    // The position in the list becomes the button id: 0 for medicines, 1 for materials, as
    // Medicamento() expects.
    rgEstoque = CriaRadio("rgEstoque", QString(), {S("Medicam."), S("Materias")}, 0);
    btnFechar->setText(S("Fechar"));

    connect(btnPesqAlmo, &QToolButton::clicked, this, [this] { btnPesqAlmoClick(); });
    connect(btnPesqPeca, &QToolButton::clicked, this, [this] { btnPesqPecaClick(); });
    connect(btnPesqLote, &QToolButton::clicked, this, [this] { btnPesqLoteClick(); });
    connect(rgEstoque, &QButtonGroup::idClicked, this, [this] { rgEstoqueClick(); });
    setTabOrder(edtDtFinal, edtCodAlmox);
    setTabOrder(edtCodAlmox, edtCodPeca);
    setTabOrder(edtCodPeca, edtLote);
    setTabOrder(edtLote, edtDtValid);
}

// Only id 1 means material, so a group with no button checked (id -1) counts as medicine.
bool TfrmRazaoMedicam::Medicamento() const { return rgEstoque->checkedId() != 1; }
QString TfrmRazaoMedicam::Tabela() const { return Medicamento() ? S("Medic") : S("Material"); }
QString TfrmRazaoMedicam::Substantivo() const { return Medicamento() ? S("Medicamento") : S("Material"); }
QString TfrmRazaoMedicam::Plural() const { return Medicamento() ? S("Medicamentos") : S("Materiais"); }

bool TfrmRazaoMedicam::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        // Returning true consumes the key, so the edit does not also receive F2.
        if (watched == edtCodAlmox) { btnPesqAlmoClick(); return true; }
        if (watched == edtCodPeca) { btnPesqPecaClick(); return true; }
        if (watched == edtLote) { btnPesqLoteClick(); return true; }
    } else if (event->type() == QEvent::FocusOut) {
        // No return here: the edit must still receive its own focus event through the base class.
        // Focus is also lost when another window opens over the form, so the exit methods have to
        // bear being run repeatedly.
        if (watched == edtCodAlmox) edtCodAlmoxExit();
        else if (watched == edtCodPeca) edtCodPecaExit();
    }
    return TfrmSelRelEstoque::eventFilter(watched, event);
}

void TfrmRazaoMedicam::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    rgEstoque->button(0)->setChecked(true);
    TipoItem.clear();
    // The session date takes precedence; the computer's clock serves only when that date is not
    // valid.
    const QDate hoje = dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    edtDtFinal->setText(hoje.toString(Formato));
    edtCodAlmox->setText(dmConexao->CodigoAlmoxarifado);
    // Setting the text from code raises no focus event, so the name lookup has to be called by
    // hand.
    edtCodAlmoxExit();
}

// An item code and a lot belong to one kind's tables and would point at something else in the
// other's, so they are dropped. The final date and the warehouse apply to both kinds and stay.
void TfrmRazaoMedicam::rgEstoqueClick()
{
    setWindowTitle(S("Relatório de Razão de ") + Plural());
    lblLiteral->setText(Substantivo() + S(":"));
    edtCodPeca->clear();
    edtNomePeca->clear();
    edtLote->clear();
    edtDtValid->clear();
    TipoItem.clear();
}

void TfrmRazaoMedicam::edtCodPecaExit()
{
    // Cleared before anything can return or fail, so an empty, non-numeric or unknown code never
    // keeps the previous item's name, and Imprime then refuses to print.
    edtNomePeca->clear();
    TipoItem.clear();
    if (edtCodPeca->text().trimmed().isEmpty()) return;
    const int cod = codigo(edtCodPeca);
    if (cod == 0) return;
    try {
        DbConnection& db = dmConexao->SQLConexao;
        if (Medicamento()) {
            // The left join keeps a medicine whose type is missing: its name is still found and
            // TipoItem is left empty.
            const auto l = db.select(S("select m.nomeabr, tn.nome as tpmed from medic m "
                                       "left join tab_nome tn on (tn.seq = m.cod_tipo_medicamento) where m.cod = ?"),
                                     {cod});
            if (l.isEmpty()) return;
            edtNomePeca->setText(l.first().value(0).toString());
            TipoItem = l.first().value(1).toString();
        } else {
            const auto l = db.select(S("select nomeabr from material where cod = ?"), {cod});
            if (l.isEmpty()) return;
            edtNomePeca->setText(l.first().value(0).toString());
            TipoItem = S("Material");
        }
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        TFuncaoGeral::Mensagem(S("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}

void TfrmRazaoMedicam::edtCodAlmoxExit()
{
    edtNomeAlmox->clear();
    if (edtCodAlmox->text().trimmed().isEmpty()) return;
    TFuncaoLocal::ValidaAlmoxDigitados(edtCodAlmox);
    // Read after the validation call, so the lookup uses whatever that call leaves in the edit.
    const int cod = codigo(edtCodAlmox);
    if (cod == 0) return;
    try {
        edtNomeAlmox->setText(dmConexao->SQLConexao
                                  .selectValue(S("select nome_almoxarifado from almoxarifados where codi_almoxarifado = ?"), {cod})
                                  .toString());
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        TFuncaoGeral::Mensagem(S("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}

void TfrmRazaoMedicam::btnPesqPecaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("NomeAbr"), S("Nome Abreviado"), S("E"), 300);
    p->AdicionaColuna(S("Nome"), S("Nome Completo"), S("E"), 300);
    // One statement serves both kinds, which requires medic and material to share the columns cod,
    // nomeabr and nome.
    const QString escolhido = p->Pesquisa(Substantivo(), S("Cod"), S("NomeAbr"),
                                          S("select m.cod , m.nomeabr, m.nome  from ") + Tabela() + S(" m  order by m.nomeabr"),
                                          false);
    // An empty result means nothing was chosen, and the edits keep what they had.
    if (escolhido.isEmpty()) return;
    edtCodPeca->setText(escolhido);
    // Fetches the name and TipoItem for the chosen code, as if it had been typed and left.
    edtCodPecaExit();
    edtLote->setFocus();
}

void TfrmRazaoMedicam::btnPesqAlmoClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Almoxarifado"), S("E"), 300);
    const QString escolhido =
        p->Pesquisa(S("Almoxarifados"), S("Cod"), S("Nome"),
                    S("Select codi_almoxarifado as Cod, nome_almoxarifado as Nome from almoxarifados order by  nome_almoxarifado"),
                    false);
    if (escolhido.isEmpty()) return;
    edtCodAlmox->setText(escolhido);
    edtCodAlmoxExit();
    edtCodPeca->setFocus();
}

void TfrmRazaoMedicam::btnPesqLoteClick()
{
    // The lot search is bound to one item and one warehouse, so both must be filled in first.
    if (edtCodPeca->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Escolha primeiro o ") + Substantivo(), edtCodPeca);
        return;
    }
    if (edtCodAlmox->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Escolha primeiro o almoxarifado"), edtCodAlmox);
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("valid"), S("Validade"), S("E"), 70);
    p->AdicionaColuna(S("lote"), S("Lote"), S("C"), 80);
    p->AdicionaColuna(S("qt"), S("Quantidade"), S("C"), 80);
    p->AdicionaColuna(S("almo"), S("Almoxar."), S("C"), 60);
    // Same order as the question marks in the statement: item, then warehouse.
    p->Parametros = {codigo(edtCodPeca), codigo(edtCodAlmox)};
    const QString escolhido =
        p->Pesquisa(S("Lote e Validade (") + edtNomePeca->text() + S(")"), S("valid"), S("lote"),
                    S("Select valid, lote, qt, almo from ") + (Medicamento() ? S("EstMed") : S("EstMat"))
                        + S(" where cod = ? and almo = ?"),
                    false);
    // The returned text only tells whether a row was chosen. Lot and expiry are both read from the
    // search's data set, because several lots can share one expiry date.
    if (escolhido.isEmpty() || !p->cdsPesqGen) return;
    edtDtValid->setText(p->cdsPesqGen->FieldByName(S("VALID"))->AsDate().toString(Formato));
    edtLote->setText(p->cdsPesqGen->FieldByName(S("LOTE"))->AsString());
    btnImprimir->setFocus();
}

QVariant TfrmRazaoMedicam::SaldoAtual() const
{
    try {
        // A balance row is matched by item, lot, expiry and warehouse together; the lot text is
        // compared as it stands in the edit, without trimming.
        const auto l = dmConexao->SQLConexao.select(
            S("SELECT QT FROM ") + (Medicamento() ? S("EstMed") : S("EstMat"))
                + S(" WHERE COD = ? AND LOTE = ? AND VALID = ? AND ALMO = ?"),
            {codigo(edtCodPeca), edtLote->text(), QDate::fromString(edtDtValid->text(), Formato), codigo(edtCodAlmox)});
        if (l.isEmpty()) return QVariant();
        return l.first().value(0);
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        return QVariant();
    }
}

void TfrmRazaoMedicam::Imprime()
{
    const QString fim = edtDtFinal->text();
    if (!TFuncaoGeral::DataValida(fim)) return TFuncaoGeral::Mensagem(S("Data final inválida"), edtDtFinal);
    // The name is tested, not the code: a code such as 999 with no row in the table leaves the
    // name empty and is stopped here.
    if (edtNomeAlmox->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Almoxarifado inválido"), edtCodAlmox);
    if (edtNomePeca->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(Substantivo() + S(" inválido"), edtCodPeca);
    if (edtLote->text().isEmpty()) return TFuncaoGeral::Mensagem(S("Lote não selecionado"), edtLote);
    if (!TFuncaoGeral::DataValida(edtDtValid->text()))
        return TFuncaoGeral::Mensagem(S("Data de validade inválida"), edtDtValid);
    {
        // The warehouse is one of the user's, whatever was typed.
        QCheckBox marcado;
        // The check takes a tick box as well as the edit, and this form has none for the
        // warehouse, so a ticked temporary one is passed.
        marcado.setChecked(true);
        if (!TFuncaoLocal::ValidaAlmoxRelatorio(&marcado, edtCodAlmox)) return;
    }

    // Going through a number strips blanks and leading zeros, so " 007" reaches the statement and
    // the heading as "7".
    const QString item = QString::number(codigo(edtCodPeca));
    const QString almox = QString::number(codigo(edtCodAlmox));
    const QString uniao = Medicamento()
        ? TFuncaoLocal::SQLMovimentoMedicamento(item, almox, edtDtValid->text(), edtLote->text(), fim, S("<="))
        : TFuncaoLocal::SQLMovimentoMaterial(item, almox, edtDtValid->text(), edtLote->text(), fim, S("<="));
    // The order matters because the running balance is added up row by row; the outer select can
    // sort only what the inner union names DATA and TIPO.
    const QString sql = S("SELECT DATA, TIPO, HISTORICO, QTD FROM (") + uniao + S(") ORDER BY DATA, TIPO");

    TqrRazaoMedicam razao;
    razao.qrlTitulo->Text = S("Relatório Razão de ") + Plural() + S(" até ") + fim;
    razao.qrlAlmox->Text = almox + S(" - ") + edtNomeAlmox->text();
    razao.qrlLiteral->Text = Substantivo() + S(":");
    razao.qrlPeca->Text = item + S(" - ") + edtNomePeca->text();
    razao.qrlLote->Text = edtLote->text();
    razao.qrlValidade->Text = edtDtValid->text();
    const QVariant saldo = SaldoAtual();
    // A missing balance prints blank, which keeps it distinct from a lot whose balance row holds
    // 0.
    razao.qrlSaldo->Text = saldo.isNull() ? QString() : saldo.toString();
    razao.qrlTipo->Text = TipoItem;
    razao.Zebrado = ChkZebrado->isChecked();
    // Logged before the report is built, so a run that finds no data is recorded too.
    RegistraComandoRelatorio(sql, windowTitle());
    const auto documento = razao.Monta(dmConexao->SQLConexao, sql);
    // Without data there is no document, and UltimoDocumento keeps the one from the earlier run.
    if (!documento) return TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
    UltimoDocumento = documento;
    TReportOutput::Preview(documento, this);
}
