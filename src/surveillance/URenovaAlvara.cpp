/*
 * Edits the rows of RENOVAALVARA through one client dataset, normally starting on a fresh insert.
 * Year, number, establishment, receiver and value are bound to the dataset, while the two dates
 * and the establishment name sit in plain edits that are filled and read by hand. Leaving the
 * number or establishment field runs a lookup, and choosing a licence in the search runs the same
 * two lookups. SalvaPendencias checks everything, writes the dates and applies the row, after
 * which the save button begins the next renewal. SomenteLeitura, set when the window is shown,
 * gates the editing paths.
 */
#include "URenovaAlvara.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRenovaAlvara);

namespace {
DbConnection& conexao() { return dmConexao->SQLConexao; }
// Used both to show and to parse the renewal time, so it has to stay in step with the input mask
// of edtDtRenovacao; a mismatch would make the save refuse the text.
const QString kFmtRenovacao = QStringLiteral("dd/MM/yyyy HH:mm:ss");
} // namespace

TfrmRenovaAlvara::TfrmRenovaAlvara(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRenovaAlvara"));
    setWindowTitle(QStringLiteral("Renovação de Alvará"));
    cdsRenova = new TClientDataSet(this, QStringLiteral("cdsRenova"));
    cdsRenova->CommandText =
        QStringLiteral("select CODIGO, ANO, NUMERO, ESTAB, DTHREN, DTVAL, RETIRADOR, VALOR from RENOVAALVARA order by CODIGO");
    cdsRenova->SetKeyFields({QStringLiteral("CODIGO")});
    // Refreshes the unbound edits whenever the current row changes. It captures this and uses
    // edits created further down, which works because the dataset is not opened inside the
    // constructor. Outside browse state it does nothing, so a row being inserted keeps the texts
    // set by btnNovoClick.
    cdsRenova->AfterScroll = [this](TClientDataSet& ds) {
        if (ds.State() != TDataSetState::dsBrowse) return;
        dbedtEstabExit();
        edtDtRenovacao->setText(ds.FieldByName(QStringLiteral("DTHREN"))->AsDateTime().toString(kFmtRenovacao));
        edtDtValidade->setText(ds.FieldByName(QStringLiteral("DTVAL"))->AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    };

    dbedtAno = componente<QLineEdit>(this, "dbedtAno");
    dbedtNumero = componente<QLineEdit>(this, "dbedtNumero");
    Vigilancia::SoDigitos(dbedtAno, 4);
    Vigilancia::SoDigitos(dbedtNumero, 9);
    spbtnPesqAlvara = botao<QToolButton>(this, "spbtnPesqAlvara", QStringLiteral("..."));
    spbtnPesqAlvara->setFocusPolicy(Qt::NoFocus);
    dbedtEstab = componente<QLineEdit>(this, "dbedtEstab");
    Vigilancia::SoDigitos(dbedtEstab, 9);
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    edtNomeEstab->setReadOnly(true);
    edtNomeEstab->setFocusPolicy(Qt::NoFocus);
    edtDtRenovacao = componente<QLineEdit>(this, "edtDtRenovacao");
    // The mask only shapes the typing. Whether the text is a real date and time is decided by the
    // parse in SalvaPendencias.
    edtDtRenovacao->setInputMask(QStringLiteral("99/99/0000 99:99:99;_"));
    edtDtValidade = componente<QLineEdit>(this, "edtDtValidade");
    edtDtValidade->setInputMask(QStringLiteral("99/99/0000;_"));
    edtDtValidade->setToolTip(QStringLiteral("Data de Validade deste Alvará"));
    dbedtRetirador = componente<QLineEdit>(this, "dbedtRetirador");
    dbedtRetirador->setMaxLength(40);
    dbedtValor = componente<QLineEdit>(this, "dbedtValor");
    Vigilancia::SoDecimal(dbedtValor);
    for (QLineEdit* e : {dbedtAno, dbedtNumero, dbedtEstab}) e->setMaximumWidth(80);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnNovo = botao<QPushButton>(this, "btnNovo", QStringLiteral("Novo"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnImprimir->setToolTip(QStringLiteral("Salva e Imprime o Alvará"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int l = 0;
    // Adds one form row: the label in column 0 and the widgets side by side in column 1. The row
    // counter l is captured by reference and advances only in the last call, so the label and its
    // widgets share a row.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        g->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        g->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Ano:"), dbedtAno, {rotulo(QStringLiteral("Número:"), dbedtNumero, this), dbedtNumero, spbtnPesqAlvara});
    linha(QStringLiteral("Estabelecimento:"), dbedtEstab, {edtNomeEstab});
    linha(QStringLiteral("Data Renovação:"), edtDtRenovacao, {});
    linha(QStringLiteral("Data Validade.:"), edtDtValidade, {});
    linha(QStringLiteral("Retirado por:"), dbedtRetirador, {});
    linha(QStringLiteral("Valor:"), dbedtValor, {});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) nav->addWidget(b);
    nav->addStretch();
    principal->addLayout(nav);
    principal->addLayout(linhaDeBotoes({btnNovo, btnGravar, btnExcluir, btnImprimir, btnFechar}));

    DataBinding::bindEdit(dbedtAno, cdsRenova, QStringLiteral("ANO"));
    DataBinding::bindEdit(dbedtNumero, cdsRenova, QStringLiteral("NUMERO"));
    DataBinding::bindEdit(dbedtEstab, cdsRenova, QStringLiteral("ESTAB"));
    DataBinding::bindEdit(dbedtRetirador, cdsRenova, QStringLiteral("RETIRADOR"));
    DataBinding::bindEdit(dbedtValor, cdsRenova, QStringLiteral("VALOR"));
    // The dates have no binding to put the dataset into edit state, so typing in them does it
    // here. textEdited fires for user input but not for setText, which lets AfterScroll fill the
    // fields without starting an edit.
    for (QLineEdit* e : {edtDtRenovacao, edtDtValidade})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!SomenteLeitura && cdsRenova->Active() && !TFuncaoGeral::EmEdicao(cdsRenova) && !cdsRenova->IsEmpty()) cdsRenova->Edit();
        });
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtNumero, dbedtEstab}) w->installEventFilter(this);
    connect(spbtnPesqAlvara, &QToolButton::clicked, this, &TfrmRenovaAlvara::spbtnPesqAlvaraClick);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmRenovaAlvara::btnNovoClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmRenovaAlvara::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmRenovaAlvara::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, [] {});
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { navega(QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { navega(QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { navega(QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { navega(QStringLiteral("L")); });
}

// Turns F2 in the number field into a click on the search button and consumes the key. Focus
// losses that SaidaReal accepts run the matching exit lookup, but the event still goes on to the
// base class, so the edit handles its own focus change.
bool TfrmRenovaAlvara::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtNumero && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPesqAlvara->click();
        return true;
    }
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtNumero) dbedtNumeroExit();
        else if (watched == dbedtEstab) dbedtEstabExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Switches between two states: with novo true, save, delete and print are enabled and "Novo" is
// not; with false it is the reverse. In read-only mode all four stay disabled.
void TfrmRenovaAlvara::habilita(bool novo)
{
    btnNovo->setEnabled(!novo && !SomenteLeitura);
    for (QPushButton* b : {btnGravar, btnExcluir, btnImprimir}) b->setEnabled(novo && !SomenteLeitura);
}

void TfrmRenovaAlvara::FormShow(QObject* Sender)
{
    Vigilancia::ErrosDeAplicacao(this);
    TfrmCustomBase::FormShow(Sender);
    // SomenteLeitura has to be known before btnNovoClick runs, as both that method and habilita
    // depend on it. In read-only mode no insert is started and the window stays on the existing
    // rows.
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsRenova, {btnNovo, btnGravar, btnExcluir, btnImprimir});
    if (SomenteLeitura) return;
    btnNovoClick();
}

// Starts a new renewal, dropping any row still being edited. It also reopens the dataset, which
// dbedtNumeroExit closes when a licence turns out to be cancelled.
void TfrmRenovaAlvara::btnNovoClick()
{
    if (SomenteLeitura) return;
    try {
        if (!cdsRenova->Active()) cdsRenova->Open();
        // The next code is one above the highest below 100000000; codes from that limit up are
        // ignored. With codes 7 and 100000005 the result is 8, and an empty table gives 1. The
        // number is provisional, because SalvaPendencias computes it again.
        const qint64 codigo =
            conexao().selectValue(QStringLiteral("select coalesce(max(CODIGO), 0) + 1 from RENOVAALVARA where CODIGO < 100000000")).toLongLong();
        // Cancel comes first so that a half-typed row is discarded instead of being carried into
        // the new insert.
        cdsRenova->Cancel();
        cdsRenova->Insert();
        cdsRenova->SetValue(QStringLiteral("CODIGO"), codigo);
        cdsRenova->SetValue(QStringLiteral("DTHREN"), QDateTime::currentDateTime());
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return;
    }
    // AfterScroll skips rows being inserted, so the unbound edits are reset here. The time shown
    // is what gets saved: SalvaPendencias parses this text and overwrites the DTHREN set above.
    edtDtRenovacao->setText(QDateTime::currentDateTime().toString(kFmtRenovacao));
    edtDtValidade->clear();
    edtNomeEstab->clear();
    habilita(true);
    FocaControle(dbedtAno);
}

// The licence of the typed year and number; a cancelled one blocks the
// window until "Novo".
void TfrmRenovaAlvara::dbedtNumeroExit()
{
    // Without a number there is nothing to look up. An empty year is converted to 0, so it matches
    // only licences stored with year 0.
    if (!cdsRenova->Active() || dbedtNumero->text().trimmed().isEmpty()) return;
    QVector<QVariantList> r;
    try {
        r = conexao().select(QStringLiteral("select first 1 a.CODIGO from EMALVARA a where a.NUMERO = ? and a.ANO = ? and exists "
                                            "(select 1 from VSCANCELAALVARA c where c.CODALVARA = a.CODIGO)"),
                             {dbedtNumero->text().trimmed().toLongLong(), dbedtAno->text().trimmed().toInt()});
    } catch (const DbError&) {
        return;
    }
    if (r.isEmpty()) return;
    TFuncaoGeral::Mensagem(QStringLiteral("Este Alvará Encontra-se Cancelado"));
    // The pending row is dropped first, then the cached changes, and then the dataset is closed.
    // From here on the handlers that test Active() return early, until btnNovoClick opens it
    // again.
    cdsRenova->Cancel();
    cdsRenova->CancelUpdates();
    cdsRenova->Close();
    habilita(false);
    btnFechar->setEnabled(true);
    FocaControle(btnNovo);
}

// Looks up the name for the ESTAB value held by the dataset, not for the text in the edit, so it
// also serves AfterScroll and the search. The name is cleared first: an empty code, an unknown
// code or a failed query leaves it empty, and SalvaPendencias relies on that to refuse the record.
void TfrmRenovaAlvara::dbedtEstabExit()
{
    edtNomeEstab->clear();
    const QString c = cdsRenova->Active() ? cdsRenova->FieldByName(QStringLiteral("ESTAB"))->AsString().trimmed() : QString();
    if (c.isEmpty()) return;
    try {
        const auto r = conexao().select(QStringLiteral("select NFANTASIA from ESTAB where COD = ?"), {c.toLongLong()});
        if (!r.isEmpty()) edtNomeEstab->setText(r.first().value(0).toString());
    } catch (const DbError&) {
    }
}

// Returns true when the row was saved or there was nothing to save, and false when a check or the
// write failed. The parameter is ignored. The checks run in order and stop at the first failure,
// so the user sees one message at a time, and a refused save leaves the typed texts in place.
bool TfrmRenovaAlvara::SalvaPendencias(bool)
{
    if (!cdsRenova->Active() || SomenteLeitura) return true;
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsRenova, QStringLiteral("ESTAB"), metaObject()->className(), false)) return true;
    // 2.
    if (edtNomeEstab->text().isEmpty()) {
        // An empty name means that dbedtEstabExit found no establishment for the code, so no
        // second query is needed here.
        TFuncaoGeral::Mensagem(QStringLiteral("Código do estabelecimento inválido."), dbedtEstab);
        return false;
    }
    // 3.
    const QDateTime renovacao = QDateTime::fromString(edtDtRenovacao->text(), kFmtRenovacao);
    // An incomplete text or an impossible date such as 31/02/2024 gives an invalid QDateTime and
    // stops the save.
    if (!renovacao.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Emissão inválida."), edtDtRenovacao);
        return false;
    }
    // 4.
    const QDate validade = QDate::fromString(edtDtValidade->text(), QStringLiteral("dd/MM/yyyy"));
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade inválida."), edtDtValidade);
        return false;
    }
    // 5.
    if (cdsRenova->FieldByName(QStringLiteral("RETIRADOR"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome da pessoa que retira inválido."), dbedtRetirador);
        return false;
    }
    // 6.
    try {
        // The values below can only be set while the row is in edit or insert state, and it may
        // still be in browse state here.
        if (!TFuncaoGeral::EmEdicao(cdsRenova)) cdsRenova->Edit();
        // A new row gets its code again just before the write, because another workstation may
        // have used the provisional one while the form was being filled in. Existing rows keep
        // theirs.
        if (cdsRenova->State() == TDataSetState::dsInsert)
            cdsRenova->SetValue(QStringLiteral("CODIGO"),
                                conexao()
                                    .selectValue(QStringLiteral("select coalesce(max(CODIGO), 0) + 1 from RENOVAALVARA where CODIGO < 100000000"))
                                    .toLongLong());
        cdsRenova->SetValue(QStringLiteral("DTHREN"), renovacao);
        // The typed date is the base and not the stored validity: 10/03/2024 is saved as
        // 10/03/2025.
        cdsRenova->SetValue(QStringLiteral("DTVAL"), validade.addYears(1));
        cdsRenova->Post();
        // A nonzero result means that the update was not applied. Returning here keeps the edits
        // below from being cleared.
        if (cdsRenova->ApplyUpdates(0) != 0) return false;
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("RENOVAALVARA"));
        return false;
    }
    edtNomeEstab->clear();
    edtDtValidade->clear();
    return true;
}

void TfrmRenovaAlvara::btnGravarClick()
{
    try {
        // Both a refused save and an abort return before btnNovoClick, whose Cancel would
        // otherwise throw away what the user typed.
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    btnNovoClick();
}

void TfrmRenovaAlvara::btnExcluirClick()
{
    if (SomenteLeitura || !cdsRenova->Active()) return;
    if (cdsRenova->State() == TDataSetState::dsInsert) cdsRenova->Cancel();
    if (cdsRenova->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não há registro para ser excluido"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    try {
        // Delete affects only the local dataset until ApplyUpdates sends it. If that fails, by
        // result or by exception, CancelUpdates brings the row back, so the window does not hide a
        // record that still exists.
        cdsRenova->Delete();
        if (cdsRenova->ApplyUpdates(0) != 0) cdsRenova->CancelUpdates();
    } catch (const DbError& e) {
        cdsRenova->CancelUpdates();
        Vigilancia::ErroAoGravar(e, QStringLiteral("RENOVAALVARA"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
    }
}

void TfrmRenovaAlvara::spbtnPesqAlvaraClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("NFantasia"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 220);
    const QString c = p->Pesquisa(QStringLiteral("Processo Evolutivo"), QStringLiteral("Codigo"), QStringLiteral("NFantasia"),
                                  QStringLiteral("select a.CODIGO, cast(a.DTHEM as date) as Data, e.NFANTASIA from EMALVARA a "
                                                 "left join ESTAB e on e.COD = a.ESTAB order by e.NFANTASIA"),
                                  false);
    // An empty code means that nothing was chosen. The search itself also opens in read-only mode,
    // but its result is then dropped.
    if (c.isEmpty() || SomenteLeitura || !cdsRenova->Active()) return;
    // The chosen licence fills the year, number and establishment.
    const auto r = conexao().select(QStringLiteral("select ANO, NUMERO, ESTAB from EMALVARA where CODIGO = ?"), {c.toLongLong()});
    if (r.isEmpty()) return;
    // A row that is only being browsed has to enter edit state before it takes the values. During
    // an insert they go straight into the new row.
    if (!TFuncaoGeral::EmEdicao(cdsRenova)) cdsRenova->Edit();
    cdsRenova->SetValue(QStringLiteral("ANO"), r.first().value(0));
    cdsRenova->SetValue(QStringLiteral("NUMERO"), r.first().value(1));
    cdsRenova->SetValue(QStringLiteral("ESTAB"), r.first().value(2));
    // Values set by code cause no focus loss, so both exit lookups are called by hand. The name
    // comes first because it needs ESTAB from the open dataset; the cancellation check comes last
    // because it may close that dataset.
    dbedtEstabExit();
    dbedtNumeroExit();
}

void TfrmRenovaAlvara::navega(const QString& letra)
{
    // The dataset is closed after a cancelled licence was found, so there is no row to move to.
    // The letters F, P, N and L come from the first, prior, next and last buttons.
    if (!cdsRenova->Active()) return;
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsRenova, letra, true);
}
