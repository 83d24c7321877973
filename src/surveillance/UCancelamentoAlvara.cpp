/*
 * Records the cancellation of a sanitary licence as a row of VSCANCELAALVARA, one establishment at
 * a time, and prints or deletes it. Two states run side by side: the dataset row being typed or
 * browsed, and m_alvara, the licence chosen for it, whose year, number and establishment are shown
 * in read-only boxes. Searches, scrolling and navigation set m_alvara and call mostraAlvara to
 * fill those boxes; SalvaPendencias later compares them with the row, checks them and copies
 * m_alvara into CODALVARA. After a save, cancel or delete the form returns to a fresh insert
 * through NovoCancelamento, unless it is read-only.
 */
#include "UCancelamentoAlvara.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCancelamentoAlvara);

namespace {
DbConnection& conexao() { return dmConexao->SQLConexao; }
} // namespace

TfrmCancelamentoAlvara::TfrmCancelamentoAlvara(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCancelamentoAlvara"));
    setWindowTitle(QStringLiteral("Cancelamento de Alvará Sanitário"));
    resize(440, 204);
    cdsCancela = new TClientDataSet(this, QStringLiteral("cdsCancela"));
    // The inner join leaves out a cancellation whose licence is not in EMALVARA. The order by
    // CODIGO gives the sequence that the navigation buttons follow.
    cdsCancela->CommandText = QStringLiteral(
        "select c.CODIGO, c.CODALVARA, c.DATACANCELAMENTO, c.USUARIO_ID, a.ANO, a.NUMERO, a.ESTAB from VSCANCELAALVARA c "
        "join EMALVARA a on a.CODIGO = c.CODALVARA order by c.CODIGO");
    // The select joins two tables, so the target table and its key are named here: updates go to
    // VSCANCELAALVARA, with the row found by CODIGO.
    cdsCancela->UpdateTableName = QStringLiteral("VSCANCELAALVARA");
    cdsCancela->SetKeyFields({QStringLiteral("CODIGO")});
    // The licence's columns are shown only.
    cdsCancela->AfterOpen = [](TClientDataSet& ds) {
        // These three belong to EMALVARA and not to the updated table, so they must stay out of
        // the generated statements. SalvaPendencias still sets them in the row, as its way of
        // marking a newly chosen licence as a change.
        for (const char* c : {"ANO", "NUMERO", "ESTAB"}) ds.FieldByName(QLatin1String(c))->InUpdate = false;
    };
    cdsCancela->AfterScroll = [this](TClientDataSet& ds) {
        // Only a stored row being browsed may replace the chosen licence. While a row is inserted
        // or edited, m_alvara holds the user's own choice, and reading CODALVARA here would
        // overwrite it before the save.
        if (ds.State() != TDataSetState::dsBrowse || ds.IsEmpty()) return;
        m_alvara = ds.FieldByName(QStringLiteral("CODALVARA"))->AsLargeInt();
        mostraAlvara();
    };

    edtCodigo = componente<QLineEdit>(this, "edtCodigo");
    edtCodigo->setReadOnly(true);
    edtCodigo->setMaximumWidth(80);
    spbtnPesqCancela = botao<QToolButton>(this, "spbtnPesqCancela", QStringLiteral("..."));
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(100);
    auto* grp = new QGroupBox(QStringLiteral(" Alvará "), this);
    edtAno = componente<QLineEdit>(grp, "edtAno");
    edtNumero = componente<QLineEdit>(grp, "edtNumero");
    edtEstab = componente<QLineEdit>(grp, "edtEstab");
    edtNomeEstab = componente<QLineEdit>(grp, "edtNomeEstab");
    for (QLineEdit* e : {edtAno, edtNumero, edtEstab, edtNomeEstab}) e->setReadOnly(true);
    for (QLineEdit* e : {edtAno, edtNumero, edtEstab}) e->setMaximumWidth(70);
    edtNumero->installEventFilter(this);
    spbtnPesqAlvara = botao<QToolButton>(grp, "spbtnPesqAlvara", QStringLiteral("..."));
    spbtnCriaAlvara = botao<QToolButton>(grp, "spbtnCriaAlvara", QStringLiteral("+"));
    spbtnPesqAlvara->setAccessibleName(QStringLiteral("Pesquisar alvará"));
    spbtnCriaAlvara->setAccessibleName(QStringLiteral("Emitir alvará"));
    // Without focus of their own, the small buttons are skipped by Tab and a click leaves the
    // cursor where it was.
    for (QToolButton* b : {spbtnPesqCancela, spbtnPesqAlvara, spbtnCriaAlvara}) b->setFocusPolicy(Qt::NoFocus);
    chkImprimir = componente<QCheckBox>(this, "chkImprimir");
    chkImprimir->setText(QStringLiteral("imprimir após gravar"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar(F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnImprimir->setContextMenuPolicy(Qt::CustomContextMenu);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    popupGerador = new QMenu(this);

    auto* cab = new QHBoxLayout;
    cab->addWidget(rotulo(QStringLiteral("Código:"), edtCodigo, this));
    cab->addWidget(edtCodigo);
    cab->addWidget(spbtnPesqCancela);
    cab->addWidget(rotulo(QStringLiteral("Data:"), dbedtData, this));
    cab->addWidget(dbedtData);
    cab->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) cab->addWidget(b);
    auto* ga = new QGridLayout(grp);
    ga->addWidget(rotulo(QStringLiteral("Ano:"), edtAno, grp), 0, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(edtAno);
    h->addWidget(rotulo(QStringLiteral("Número:"), edtNumero, grp));
    for (QWidget* w : std::initializer_list<QWidget*>{edtNumero, spbtnPesqAlvara, spbtnCriaAlvara}) h->addWidget(w);
    h->addStretch();
    ga->addLayout(h, 0, 1);
    ga->addWidget(rotulo(QStringLiteral("Estabelecimento:"), edtEstab, grp), 1, 0);
    auto* he = new QHBoxLayout;
    he->addWidget(edtEstab);
    he->addWidget(edtNomeEstab);
    ga->addLayout(he, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(grp);
    principal->addWidget(chkImprimir);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));

    // Only the code and the date are bound to the dataset. The licence boxes are filled by hand in
    // mostraAlvara, so their text can differ from the row until SalvaPendencias copies it.
    DataBinding::bindEdit(edtCodigo, cdsCancela, QStringLiteral("CODIGO"));
    DataBinding::bindEdit(dbedtData, cdsCancela, QStringLiteral("DATACANCELAMENTO"));
    connect(spbtnPesqAlvara, &QToolButton::clicked, this, &TfrmCancelamentoAlvara::spbtnPesqAlvaraClick);
    connect(spbtnCriaAlvara, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEmissaoAlvara"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqCancela, &QToolButton::clicked, this, &TfrmCancelamentoAlvara::spbtnPesqCancelaClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCancelamentoAlvara::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCancelamentoAlvara::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCancelamentoAlvara::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmCancelamentoAlvara::btnImprimirClick);
    connect(btnImprimir, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu is rebuilt just before it is shown, so it reflects the report models available
        // at that moment.
        popupGeradorPopup();
        popupGerador->popup(btnImprimir->mapToGlobal(p));
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        // Closing by this button drops what was typed: with the flag set, the next SalvaPendencias
        // answers true without checking or writing.
        m_pula = true;
        fechaJanela();
    });
    connect(btnFirst, &QPushButton::clicked, this, [this] { navega(QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { navega(QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { navega(QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { navega(QStringLiteral("L")); });
}

// In the number box F2 presses the licence search and F3 the button that opens licence issuing.
// Returning true consumes the key; every other event goes on to the base class.
bool TfrmCancelamentoAlvara::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtNumero && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            (k == Qt::Key_F2 ? spbtnPesqAlvara : spbtnCriaAlvara)->click();
            return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Read-only users stay on the current stored record, with its licence shown if there is one.
// Others go straight to a new cancellation, which needs the dataset opened first, because
// NovoCancelamento does nothing on a closed one.
void TfrmCancelamentoAlvara::FormShow(QObject* Sender)
{
    Vigilancia::ErrosDeAplicacao(this);
    TfrmCustomBase::FormShow(Sender);
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsCancela, {btnGravar, btnCancelar, btnExcluir});
    if (SomenteLeitura) {
        if (!cdsCancela->IsEmpty()) {
            m_alvara = cdsCancela->FieldByName(QStringLiteral("CODALVARA"))->AsLargeInt();
            mostraAlvara();
        }
        return;
    }
    NovoCancelamento();
}

// Prepares an empty cancellation. If a row is already being inserted or edited it is kept, with
// its code and date, and only the chosen licence is cleared; a second Insert would otherwise be
// started over the first.
void TfrmCancelamentoAlvara::NovoCancelamento()
{
    if (SomenteLeitura || !cdsCancela->Active()) return;
    if (!TFuncaoGeral::EmEdicao(cdsCancela)) {
        qint64 codigo = 1;
        try {
            // The next code is the highest below 100000000 plus one: with 1, 2 and 7 stored it
            // gives 8, and with an empty table coalesce makes it 1. Codes from 100000000 up do not
            // take part. On a database error the method leaves before Insert, so no row is opened
            // without a code.
            codigo = conexao()
                         .selectValue(QStringLiteral("select coalesce(max(CODIGO), 0) + 1 from VSCANCELAALVARA where CODIGO < 100000000"))
                         .toLongLong();
        } catch (const DbError& e) {
            TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
            return;
        }
        cdsCancela->Insert();
        cdsCancela->SetValue(QStringLiteral("CODIGO"), codigo);
        // The session date is preferred and the machine's date is used only when there is no valid
        // one. Without dmGeral the user is stored as 0.
        cdsCancela->SetValue(QStringLiteral("DATACANCELAMENTO"),
                             dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
        cdsCancela->SetValue(QStringLiteral("USUARIO_ID"), dmGeral ? dmGeral->CodigoUsuario.toInt() : 0);
    }
    // Cleared after Insert, so that a licence left by the record shown before cannot be carried
    // into the new one. Zero means none chosen, and mostraAlvara then shows nothing.
    m_alvara = 0;
    for (QLineEdit* e : {edtAno, edtNumero, edtEstab, edtNomeEstab}) e->clear();
    FocaControle(edtCodigo);
}

void TfrmCancelamentoAlvara::EscolheAlvara(qint64 codigo)
{
    m_alvara = codigo;
    mostraAlvara();
}

// Fills the licence boxes from m_alvara. They are emptied first, so an unset code, a licence that
// is not found or a failed query leaves them blank, and a pending save is then refused for lack of
// a licence.
void TfrmCancelamentoAlvara::mostraAlvara()
{
    for (QLineEdit* e : {edtAno, edtNumero, edtEstab, edtNomeEstab}) e->clear();
    if (m_alvara <= 0) return;
    try {
        // The left join still returns the licence when its establishment is missing, with an empty
        // name. A trade name of only spaces is trimmed to '' and turned into null, so RAZAO is
        // shown instead.
        const auto r = conexao().select(
            QStringLiteral("select a.ANO, a.NUMERO, a.ESTAB, coalesce(nullif(trim(e.NFANTASIA), ''), e.RAZAO) from EMALVARA a "
                           "left join ESTAB e on e.COD = a.ESTAB where a.CODIGO = ?"),
            {m_alvara});
        if (r.isEmpty()) return;
        edtAno->setText(r.first().value(0).toString());
        edtNumero->setText(r.first().value(1).toString());
        edtEstab->setText(r.first().value(2).toString());
        edtNomeEstab->setText(r.first().value(3).toString());
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
    }
}

// Returns true when the caller may go on, either because the row was written or because there was
// nothing to write, and false when a check or the database stopped it. The argument is ignored, so
// the caller cannot choose here whether the user is asked.
bool TfrmCancelamentoAlvara::SalvaPendencias(bool)
{
    // 1.
    if (m_pula) {
        // The flag serves for one call only. Left set, it would make the next Gravar report
        // success without writing anything.
        m_pula = false;
        return true;
    }
    if (!cdsCancela->Active() || SomenteLeitura) return true;
    try {
        // 2. A newly chosen licence is a change.
        if (edtEstab->text() != cdsCancela->FieldByName(QStringLiteral("ESTAB"))->AsString()) {
            // The texts are compared as shown: an untouched new row has an empty box and a null
            // ESTAB, which match. Choosing a licence of establishment 12 gives "12" against "", so
            // the row is put in edit if needed and the three values are copied, an empty box
            // becoming null.
            if (!TFuncaoGeral::EmEdicao(cdsCancela)) cdsCancela->Edit();
            cdsCancela->SetValue(QStringLiteral("ESTAB"), edtEstab->text().isEmpty() ? QVariant() : QVariant(edtEstab->text().toInt()));
            cdsCancela->SetValue(QStringLiteral("ANO"), edtAno->text().isEmpty() ? QVariant() : QVariant(edtAno->text().toInt()));
            cdsCancela->SetValue(QStringLiteral("NUMERO"), edtNumero->text().isEmpty() ? QVariant() : QVariant(edtNumero->text().toInt()));
        }
        // 3.
        if (TFuncaoConfig::SemAlteracaoPendente(cdsCancela, QStringLiteral("CODIGO"), metaObject()->className(), false)) return true;
        // 4.
        if (edtCodigo->text().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Código não preenchido."), edtCodigo);
            return false;
        }
        // 5.
        if (edtAno->text().isEmpty() || edtNumero->text().isEmpty() || edtEstab->text().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Alvará não preenchido."));
            // The search opens at once to let the user choose, but the save still stops here and
            // must be asked for again after the choice.
            spbtnPesqAlvaraClick();
            return false;
        }
        // 6.
        const int ja = conexao()
                           .selectValue(QStringLiteral("select count(*) from VSCANCELAALVARA c join EMALVARA a on a.CODIGO = c.CODALVARA "
                                                       "where a.ESTAB = ? and c.CODIGO <> ?"),
                                        {edtEstab->text().toLongLong(), cdsCancela->FieldByName(QStringLiteral("CODIGO"))->AsLargeInt()})
                           .toInt();
        // The count covers cancellations of any licence of the same establishment, not just of
        // this one. The row's own CODIGO is left out, otherwise editing a stored cancellation
        // would find itself and be refused.
        if (ja > 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Este estabelecimento já tem um cancelamento cadastrado."));
            // The refused row is discarded entirely: Cancel drops the open edit and CancelUpdates
            // any change already held by the dataset.
            cdsCancela->Cancel();
            cdsCancela->CancelUpdates();
            return false;
        }
        if (!TFuncaoGeral::EmEdicao(cdsCancela)) cdsCancela->Edit();
        // The licence code enters the row only here, from m_alvara, because no box is bound to it.
        // It must be set before Post, and Post must come before ApplyUpdates, which sends the
        // posted changes to the database.
        cdsCancela->SetValue(QStringLiteral("CODALVARA"), m_alvara);
        cdsCancela->Post();
        // A result other than zero means some update was not applied; the caller then neither
        // prints nor starts a new record.
        if (cdsCancela->ApplyUpdates(0) != 0) return false;
        TFuncaoGeral::Mensagem(QStringLiteral("Registro inserido com sucesso"));
        return true;
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
        return false;
    }
}

// A refused or aborted save leaves the form as it is, with no printing and no new record.
void TfrmCancelamentoAlvara::btnGravarClick()
{
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    // Printing comes before NovoCancelamento because it takes the code from edtCodigo, which the
    // new record replaces.
    if (chkImprimir->isChecked()) btnImprimirClick();
    NovoCancelamento();
}

// The open edit is dropped first, then the unapplied changes, and only then is the data read
// again, so nothing typed survives into the new record.
void TfrmCancelamentoAlvara::btnCancelarClick()
{
    cdsCancela->Cancel();
    cdsCancela->CancelUpdates();
    cdsCancela->Refresh();
    NovoCancelamento();
}

void TfrmCancelamentoAlvara::btnExcluirClick()
{
    if (SomenteLeitura || !cdsCancela->Active()) return;
    // An unsaved insert is dropped before the test below. If the dataset is then empty, that
    // insert was all there was, and the form just starts again.
    if (cdsCancela->State() == TDataSetState::dsInsert) cdsCancela->Cancel();
    if (cdsCancela->IsEmpty()) {
        NovoCancelamento();
        return;
    }
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes) {
        NovoCancelamento();
        return;
    }
    try {
        cdsCancela->Delete();
        // The row is removed from the dataset first and from the database by ApplyUpdates. When
        // that fails, CancelUpdates brings the row back, so the dataset does not stay without a
        // record that the database still has.
        if (cdsCancela->ApplyUpdates(0) != 0) cdsCancela->CancelUpdates();
    } catch (const DbError& e) {
        cdsCancela->CancelUpdates();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
    }
    NovoCancelamento();
}

// Prints by the code on the screen, passed to the report as the CODIGO parameter, and does nothing
// on a closed or empty dataset. It does not save, so btnGravarClick calls it only after a
// successful SalvaPendencias.
void TfrmCancelamentoAlvara::btnImprimirClick()
{
    if (!cdsCancela->Active() || cdsCancela->RecordCount() == 0) return;
    ReportGenerator()->Imprimir(objectName(), btnImprimir->objectName(), QString(), {QStringLiteral("CODIGO")},
                                {edtCodigo->text().trimmed().toLongLong()});
}

void TfrmCancelamentoAlvara::popupGeradorPopup()
{
    btnImprimir->setFocus();
    // Emptied before being filled, otherwise each opening would add the models again below the old
    // ones.
    popupGerador->clear();
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Alvara"), objectName(), 4, popupGerador, btnImprimir);
}

// Lets the user pick any licence and hands its code to EscolheAlvara. The columns are declared
// before Pesquisa, with names that match those of the select. An empty answer keeps the previous
// choice.
void TfrmCancelamentoAlvara::spbtnPesqAlvaraClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Cód. do Alvará"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Numero"), QStringLiteral("Número"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Estab"), QStringLiteral("Cód. do Estabelecimento"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Estabelecimento"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(
        QStringLiteral("Alvarás"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("select a.CODIGO, a.ANO, a.NUMERO, a.ESTAB, coalesce(nullif(trim(e.NFANTASIA), ''), e.RAZAO) as Nome "
                       "from EMALVARA a left join ESTAB e on e.COD = a.ESTAB order by a.CODIGO"),
        false);
    if (!c.isEmpty()) EscolheAlvara(c.toLongLong());
}

// Finds a stored cancellation and moves the dataset to it. It is also open to read-only users,
// since it only changes which record is shown.
void TfrmCancelamentoAlvara::spbtnPesqCancelaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Cód. do Cancelamento"), QStringLiteral("E"), 80);
    p->AdicionaColuna(QStringLiteral("CodAlvara"), QStringLiteral("Cód. do Alvara"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("NumeroAno"), QStringLiteral("Número/Ano"), QStringLiteral("E"), 120);
    p->AdicionaColuna(QStringLiteral("DataCancelamento"), QStringLiteral("Data Cancelamento"), QStringLiteral("E"), 130);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Estabelecimento"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(
        QStringLiteral("Cancelamentos"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("select c.CODIGO, c.CODALVARA, a.NUMERO || '/' || a.ANO as NumeroAno, c.DATACANCELAMENTO, "
                       "coalesce(nullif(trim(e.NFANTASIA), ''), e.RAZAO) as Nome from VSCANCELAALVARA c "
                       "join EMALVARA a on a.CODIGO = c.CODALVARA left join ESTAB e on e.COD = a.ESTAB order by c.CODIGO"),
        false);
    if (c.isEmpty()) return;
    // The chosen cancellation is shown; a new one being typed is dropped.
    cdsCancela->Cancel();
    if (cdsCancela->Locate(QStringLiteral("CODIGO"), c.toLongLong())) {
        // The licence is read here again, without relying on AfterScroll, so the boxes are right
        // even if the dataset was already on the chosen row.
        m_alvara = cdsCancela->FieldByName(QStringLiteral("CODALVARA"))->AsLargeInt();
        mostraAlvara();
    }
}

// Moves by letter: F first, P prior, N next, L last. A row being typed is cancelled, not saved.
void TfrmCancelamentoAlvara::navega(const QString& letra)
{
    // While the flag is set, a call to SalvaPendencias during the move answers true at once. It is
    // cleared afterwards in case no such call used it up, or the next real save would be skipped.
    m_pula = true;
    cdsCancela->Cancel();
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsCancela, letra, true);
    m_pula = false;
    if (!cdsCancela->IsEmpty()) {
        m_alvara = cdsCancela->FieldByName(QStringLiteral("CODALVARA"))->AsLargeInt();
        mostraAlvara();
    }
}
