/*
 * Builds the window that records, finds, deletes and prints rows of ENCAMI_MEDICO through one
 * client dataset, whose current record the fields on screen follow. Showing the window opens the
 * dataset and starts a new record, or goes to the last one when the user may only read. Edits stay
 * in the dataset until SalvaPendencias checks, posts and applies them, so the search by code calls
 * it before it leaves the record. The names beside the codes are not stored: they are looked up
 * from the record's codes, and the save reads those name boxes to decide whether patient and
 * institution exist. Printing reads the row back from the database by its code, so it shows what
 * was saved and not what is being typed.
 */
#include "UEncaminhamento.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "U_impressao_encaminhamento.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEncaminhamento);

namespace {
// The accented captions are UTF-8 in the source, and reading them as Latin-1 would turn each
// accented letter into two wrong characters. Plain ASCII texts can do without this.
QString S(const char* t) { return QString::fromUtf8(t); }
// Spelled in capitals because BeforeUpdateRecord compares it with FieldName, and that QString
// comparison is case-sensitive.
const QString kCod = QStringLiteral("COD");
const QString kTabela = QStringLiteral("encami_medico");

// A name read by a bound code; a database error counts as "not found".
QString nome(const QString& sql, const QVariant& codigo)
{
    // A blank code never reaches the database and gives an empty name, which is how the name boxes
    // of a new record become empty.
    if (!dmConexao || codigo.isNull() || codigo.toString().trimmed().isEmpty()) return QString();
    try {
        const QVariant v = dmConexao->SQLConexao.selectValue(sql, {codigo});
        return v.isNull() ? QString() : v.toString();
    } catch (const DbError&) {
        // The empty name has a consequence in SalvaPendencias: if this lookup fails for the
        // patient, the save is refused with "Campo Paciente Vazio!" even though the code is filled
        // in.
        return QString();
    }
}

// Serves both the patient and the person responsible, since PACIENTE and RESPONSAVEL hold codes of
// the same table.
QString nomePaciente(const QVariant& codigo)
{
    return nome(QStringLiteral("select nome_pacientes from pacientes where codi_pacientes = ?"), codigo);
}

// The digit limit goes with the type the code is converted to. Nine digits reach 999999999, which
// fits the int used for kinship and institution; the twelve digits of patient codes need the
// 64-bit conversion used in their search handlers.
QLineEdit* codigo(QWidget* parent, const char* nomeComponente, int digitos)
{
    auto* e = componente<QLineEdit>(parent, nomeComponente);
    // The star lets the box be empty, so a code can be erased. The edit owns the validator and
    // destroys it with itself.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setMaxLength(digitos);
    e->setMaximumWidth(90);
    return e;
}

// Box for a looked-up name: it takes no focus, so Tab and clicks pass it by. The accessible name
// is needed because the row's label belongs to the code box, not to this one.
QLineEdit* mostra(QWidget* parent, const char* nomeComponente, const QString& acessivel)
{
    auto* e = componente<QLineEdit>(parent, nomeComponente);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAccessibleName(acessivel);
    return e;
}

QPlainTextEdit* texto(QWidget* parent, const char* nomeComponente)
{
    auto* m = componente<QPlainTextEdit>(parent, nomeComponente);
    // Without this, Tab would insert a tab character in the text and the keyboard could not leave
    // the field.
    m->setTabChangesFocus(true);
    m->setMaximumHeight(70);
    return m;
}
} // namespace

// The steps depend on each other: the controls must exist before they are laid out, bound to the
// dataset and given the event filter. The dataset is only configured here; FormShow opens it.
TfrmEncaminhamento::TfrmEncaminhamento(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmEncaminhamento"));
    setWindowTitle(S("Autorização de Internação Hospitalar"));
    cdsEncaminhamento = new TClientDataSet(this, QStringLiteral("cdsEncaminhamento"));
    cdsEncaminhamento->CommandText = QStringLiteral("select * from ENCAMI_MEDICO");
    cdsEncaminhamento->UpdateTableName = QStringLiteral("ENCAMI_MEDICO");

    // Clicking a button that takes no focus leaves the focus in the edit, so the click itself does
    // not set off the exit handler of that field.
    const auto ferramenta = [this](const char* n, const char* t) {
        auto* b = botao<QToolButton>(this, n, QLatin1String(t));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setReadOnly(true);
    // Tab skips the code, but a click can still focus it, which F2 needs in order to reach the
    // search.
    dbedtCodigo->setFocusPolicy(Qt::ClickFocus);
    dbedtCodigo->setMaximumWidth(90);
    spbtnPesqCod = ferramenta("spbtnPesqCod", "...");
    spbtnPesqCod->setToolTip(S("Pesquisa Autorização"));
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    // With a mask, text() leaves out the blanks but keeps the separators: an untouched date reads
    // as "//" and not as an empty string. This is why emptiness is tested with DataVazia and not
    // with isEmpty.
    dbedtData->setInputMask(QStringLiteral("99/99/9999;_"));
    dbedtData->setMaximumWidth(100);
    dbedtCodPac = codigo(this, "dbedtCodPac", 12);
    spbtnPesqPac = ferramenta("spbtnPesqPac", "...");
    spbtnCriaPac = ferramenta("spbtnCriaPac", "+");
    edtNomePac = mostra(this, "edtNomePac", QStringLiteral("Nome do paciente"));
    dbedtCodResp = codigo(this, "dbedtCodResp", 12);
    spbtnPesqResp = ferramenta("spbtnPesqResp", "...");
    spbtnCriaResp = ferramenta("spbtnCriaResp", "+");
    edtNomeResp = mostra(this, "edtNomeResp", S("Nome do responsável"));
    dbedtCodParent = codigo(this, "dbedtCodParent", 9);
    spbtnPesqParent = ferramenta("spbtnPesqParent", "...");
    spbtnCriaParent = ferramenta("spbtnCriaParent", "+");
    edtNomeParent = mostra(this, "edtNomeParent", QStringLiteral("Parentesco"));
    dbedtCodConv = codigo(this, "dbedtCodConv", 9);
    spbtnPesqConv = ferramenta("spbtnPesqConv", "...");
    spbtnCriaConv = ferramenta("spbtnCriaConv", "+");
    edtNomeConv = mostra(this, "edtNomeConv", S("Nome da instituição"));
    dbmmCausa = texto(this, "dbmmCausa");
    dbmmServico = texto(this, "dbmmServico");
    dbmmObs = texto(this, "dbmmObs");
    // Fills in the four button pointers, so it has to run before the first row of the grid uses
    // them.
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnGravar->setToolTip(QStringLiteral("Gravar o Registro"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Excluir o Registro"));
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("Imprimir"));
    btnImprime->setToolTip(S("Imprime o Encaminhamento Médico"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnComprov = botao<QPushButton>(this, "btnComprov", QStringLiteral("Comprov."));
    popupComprov = new QMenu(this);
    popupComprov->setObjectName(QStringLiteral("popupComprov"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one grid row: the label in column 0, the controls in column 1. A control alone takes
    // the full width; otherwise a line edit among the remaining ones, the name box, takes the
    // spare space. The row number advances only in the last statement, so label and controls share
    // the same row.
    const auto par = [&](const QString& titulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        auto* l = new QHBoxLayout;
        l->addWidget(e, resto.size() ? 0 : 1);
        for (QWidget* w : resto) l->addWidget(w, qobject_cast<QLineEdit*>(w) ? 1 : 0);
        g->addWidget(rotulo(titulo, e, this), linha, 0, Qt::AlignTop);
        g->addLayout(l, linha++, 1);
    };
    par(S("Código:"), dbedtCodigo, {spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast});
    // The first row has no name box to absorb the spare width, so this spacer does it and keeps
    // the buttons beside the code. It addresses row 0 directly and so relies on the code row being
    // added first.
    g->itemAtPosition(0, 1)->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    par(QStringLiteral("Data:"), dbedtData, {});
    par(QStringLiteral("Paciente:"), dbedtCodPac, {spbtnPesqPac, spbtnCriaPac, edtNomePac});
    par(S("Responsável:"), dbedtCodResp, {spbtnPesqResp, spbtnCriaResp, edtNomeResp});
    par(QStringLiteral("Parentesco:"), dbedtCodParent, {spbtnPesqParent, spbtnCriaParent, edtNomeParent});
    par(S("Instituição:"), dbedtCodConv, {spbtnPesqConv, spbtnCriaConv, edtNomeConv});
    par(QStringLiteral("Causa:"), dbmmCausa, {});
    par(S("Serviços:"), dbmmServico, {});
    par(S("Observação:"), dbmmObs, {});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnExcluir, btnImprime, btnComprov, btnCancelar, btnFechar}));
    QWidget* ordem[] = {dbedtData, dbedtCodPac, dbedtCodResp, dbedtCodParent, dbedtCodConv, dbmmCausa, dbmmServico, dbmmObs, btnGravar};
    // Links each control to the one before it, so the loop starts at 1: nine controls make eight
    // links, from the date to the save button.
    for (size_t k = 1; k < std::size(ordem); ++k) setTabOrder(ordem[k - 1], ordem[k]);

    DataBinding::bindEdit(dbedtCodPac, cdsEncaminhamento, QStringLiteral("PACIENTE"));
    DataBinding::bindEdit(dbedtCodResp, cdsEncaminhamento, QStringLiteral("RESPONSAVEL"));
    DataBinding::bindEdit(dbedtCodParent, cdsEncaminhamento, QStringLiteral("GRAU_PARENTESCO"));
    DataBinding::bindEdit(dbedtCodConv, cdsEncaminhamento, QStringLiteral("CONVENIADO"));
    DataBinding::bindMemo(dbmmCausa, cdsEncaminhamento, QStringLiteral("CAUSA"));
    DataBinding::bindMemo(dbmmServico, cdsEncaminhamento, QStringLiteral("SERVICO"));
    DataBinding::bindMemo(dbmmObs, cdsEncaminhamento, QStringLiteral("OBS"));
    // The code only shows the record's (F2 searches, it never puts the record
    // into edit) and the date is checked by the window itself on leaving
    // ("Data Inválida!"): both follow the record without a binding of their own.
    const auto mostraCampo = [this](QLineEdit* e, const QString& campo, bool editavel) {
        auto* link = new TFieldDataLink(new QObject(this), cdsEncaminhamento, campo);
        // The edit is the context object of the connection, so the slot is dropped with it and
        // cannot touch a destroyed widget.
        connect(link, &TFieldDataLink::dataChanged, e, [e, link, editavel] {
            const TField* f = link->Field();
            e->setText(f ? f->AsString() : QString());
            // Only the date follows the record's permission to change; the code keeps the
            // read-only state set when it was created.
            if (editavel) e->setReadOnly(!link->CanModify());
        });
    };
    mostraCampo(dbedtCodigo, kCod, false);
    mostraCampo(dbedtData, QStringLiteral("DATA"), true);
    // Moving to another record changes the codes through the bindings but not the looked-up names,
    // so they are refreshed here. The navigation buttons rely on this and do not call mostraNomes.
    cdsEncaminhamento->AfterScroll = [this](TClientDataSet&) { mostraNomes(); };
    // Makes COD the only key field before a record is written, so the row is identified by its
    // code and not by the values of the other columns.
    cdsEncaminhamento->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName == kCod;
    };
    // A code already taken by another row is not reported here: the flag is raised for
    // AplicaComChaveLivre, which also receives a way to get the next code. Other errors go to the
    // common handler.
    cdsEncaminhamento->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("ENCAMI_MEDICO"), kCod)) m_conflitoChave = true;
        else ErroReconciliacao(ds, e, k, d);
    };

    // The F2 and F3 keys, the capitals and all the exit handlers work through eventFilter, so a
    // new field that needs any of them has to be listed here.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, dbedtData, dbedtCodPac, dbedtCodResp, dbedtCodParent,
                                                      dbedtCodConv, dbmmCausa, dbmmServico, dbmmObs})
        w->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmEncaminhamento::spbtnPesqCodClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmEncaminhamento::spbtnPesqPacClick);
    connect(spbtnPesqResp, &QToolButton::clicked, this, &TfrmEncaminhamento::spbtnPesqRespClick);
    connect(spbtnPesqParent, &QToolButton::clicked, this, &TfrmEncaminhamento::spbtnPesqParentClick);
    connect(spbtnPesqConv, &QToolButton::clicked, this, &TfrmEncaminhamento::spbtnPesqConvClick);
    // Opens a registration window by class name. Patient and person responsible both use the
    // patient window, since both codes come from that table.
    const auto abre = [](const char* n) {
        TFuncaoConfig::AbreForm(QLatin1String(n), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 2);
    };
    connect(spbtnCriaPac, &QToolButton::clicked, this, [abre] { abre("frmPaciente"); });
    connect(spbtnCriaResp, &QToolButton::clicked, this, [abre] { abre("frmPaciente"); });
    connect(spbtnCriaConv, &QToolButton::clicked, this, [abre] { abre("frmInstituicao"); });
    connect(spbtnCriaParent, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("PARENTESCO"), false); });
    connect(btnFirst, &QPushButton::clicked, this, &TfrmEncaminhamento::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmEncaminhamento::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmEncaminhamento::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmEncaminhamento::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmEncaminhamento::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmEncaminhamento::btnExcluirClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmEncaminhamento::btnImprimeClick);
    connect(btnComprov, &QPushButton::clicked, this, &TfrmEncaminhamento::btnComprovClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmEncaminhamento::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // The default policy would not emit the signal connected below. The menu is built again at
    // each right click and stays hidden when it has no entries.
    btnComprov->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnComprov, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popupComprovPopup();
        if (!popupComprov->isEmpty()) popupComprov->popup(btnComprov->mapToGlobal(pos));
    });
}

// Returning true swallows the event, which is done only for keys handled here. Focus events are
// acted on and then passed on, so the widget still processes its own focus change.
bool TfrmEncaminhamento::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        struct Par {
            QObject* edit;
            QToolButton* pesquisa;
            QToolButton* cria;
        };
        // Pairs each code box with its search and create buttons. The authorisation code has no
        // create button, so F3 falls through to normal handling there.
        const Par pares[] = {{dbedtCodigo, spbtnPesqCod, nullptr},
                             {dbedtCodPac, spbtnPesqPac, spbtnCriaPac},
                             {dbedtCodResp, spbtnPesqResp, spbtnCriaResp},
                             {dbedtCodParent, spbtnPesqParent, spbtnCriaParent},
                             {dbedtCodConv, spbtnPesqConv, spbtnCriaConv}};
        for (const Par& p : pares) {
            if (watched != p.edit) continue;
            if (k->key() == Qt::Key_F2) {
                // Going through the button keeps key and mouse on the same path, and a disabled
                // button ignores the key as well.
                p.pesquisa->click();
                return true;
            }
            if (k->key() == Qt::Key_F3 && p.cria) {
                p.cria->click();
                return true;
            }
        }
        // Unaccented small letters typed in the texts become capitals; the
        // cedilla and accented letters stay as typed.
        if ((watched == dbmmCausa || watched == dbmmServico || watched == dbmmObs) && dmConexao
            && dmConexao->LetraMaiuscula == 1 && k->text().size() == 1) {
            // Only single typed characters get here, so pasted text keeps its case. With Ctrl or
            // Alt held, the key is left alone so that shortcuts still work.
            const QChar c = k->text().at(0);
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z') && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                static_cast<QPlainTextEdit*>(watched)->insertPlainText(QString(c.toUpper()));
                return true;
            }
        }
    } else if (tipo == QEvent::FocusIn && watched == dbedtCodigo && !TrocaDeJanela(event)) {
        // Remembers the dataset state and the code as they were on entering the field, for
        // SaidaCodigo to use on leaving it. Coming back from another window is not an entry and
        // must not overwrite them.
        m_estadoEntrada = cdsEncaminhamento->State();
        m_codigoEntrada = cdsEncaminhamento->Active() ? cdsEncaminhamento->FieldByName(kCod)->AsString() : QString();
    } else if (tipo == QEvent::FocusOut && SaidaReal(event)) {
        // The text fields have no exit step of their own. The result of dbedtDataExit is not used
        // here, so a refused date does not hold back the focus change.
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtData) dbedtDataExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == dbedtCodResp) dbedtCodRespExit();
        else if (watched == dbedtCodParent) dbedtCodParentExit();
        else if (watched == dbedtCodConv) dbedtCodConvExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The permission decides how the window starts: a read-only user gets existing records to browse,
// any other user gets a new record ready to fill in.
void TfrmEncaminhamento::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsEncaminhamento->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        // Blocking the fields in the dataset complements the disabled buttons: controls that
        // follow the field's permission, such as the date, become read-only too.
        for (const auto& f : cdsEncaminhamento->Fields()) f->ReadOnly = true;
        for (QPlainTextEdit* m : {dbmmCausa, dbmmServico, dbmmObs}) m->setReadOnly(true);
        cdsEncaminhamento->Last();
        mostraNomes();
    } else {
        NovaAutorizacao();
    }
}

// Every path that ends in a blank form comes through here: opening the window, saving, cancelling,
// deleting, or a search without a result. For a read-only user or a closed dataset it does
// nothing.
void TfrmEncaminhamento::NovaAutorizacao()
{
    if (SomenteLeitura || !cdsEncaminhamento->Active()) return;
    cdsEncaminhamento->Insert();
    // This code is only a proposal, as nothing is written until the save. If 57 is proposed here
    // and another user stores 57 first, applying the record fails on the key and the save can ask
    // for another code.
    cdsEncaminhamento->SetValue(kCod, TFuncaoGeral::ProximoCodigoTabela(kTabela, QStringLiteral("Cod")));
    cdsEncaminhamento->SetValue(QStringLiteral("DATA"), TFuncaoGeral::DataSessao());
    // The codes of the new record are still empty, so this clears the names left from the previous
    // one.
    mostraNomes();
    FocaControle(dbedtCodPac);
}

// Gives 0 while the dataset is closed.
qint64 TfrmEncaminhamento::codigoAtual() const
{
    return cdsEncaminhamento->Active() ? cdsEncaminhamento->FieldByName(kCod)->AsLargeInt() : 0;
}

// Reads the field values, not the text in the boxes, so a code has to be in the record before its
// name can appear. Each filled code costs one lookup per call.
void TfrmEncaminhamento::mostraNomes()
{
    if (!cdsEncaminhamento->Active()) return;
    const auto valor = [this](const char* c) { return cdsEncaminhamento->FieldByName(QLatin1String(c))->Value(); };
    edtNomePac->setText(nomePaciente(valor("PACIENTE")));
    edtNomeResp->setText(nomePaciente(valor("RESPONSAVEL")));
    const QVariant parentesco = valor("GRAU_PARENTESCO");
    edtNomeParent->setText(parentesco.isNull() ? QString()
                                               : TFuncaoConfig::NomeTabNome(QStringLiteral("PARENTESCO"), parentesco.toString(), QString()));
    edtNomeConv->setText(nome(QStringLiteral("select nome from convenios where cod = ?"), valor("CONVENIADO")));
}

// Used by the search and exit handlers to change the record. It puts the record into edit only if
// it is not there yet, and an invalid QVariant empties the field. For a read-only user the call
// has no effect.
void TfrmEncaminhamento::escreve(const char* campo, const QVariant& valor)
{
    if (SomenteLeitura || !cdsEncaminhamento->Active()) return;
    if (!TFuncaoGeral::EmEdicao(cdsEncaminhamento)) cdsEncaminhamento->Edit();
    cdsEncaminhamento->SetValue(QLatin1String(campo), valor);
}

// ------------------------------------------------------------------ code

void TfrmEncaminhamento::localiza(const QString& codigo)
{
    bool ok = false;
    // A blank or non-numeric text leaves ok false and is treated like a code that does not exist:
    // "57" is searched for, "" and "0" are not.
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (ok && n > 0 && cdsEncaminhamento->Locate(kCod, n)) {
        mostraNomes();
        return;
    }
    // If a new record is already being filled in, it is kept as it is; starting another would lose
    // what was typed.
    if (cdsEncaminhamento->State() != TDataSetState::dsInsert) NovaAutorizacao();
}

// Leaving the code field moves to the record of the code that SaidaCodigo returns. An EAbort means
// the move was called off, so the current record stays.
void TfrmEncaminhamento::dbedtCodigoExit()
{
    if (!cdsEncaminhamento->Active() || SomenteLeitura) return;
    QString codigo;
    try {
        // Held only inside the try block: it is released before localiza runs, and also when
        // EAbort is thrown.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsEncaminhamento, m_estadoEntrada, kCod, m_codigoEntrada);
    } catch (const EAbort&) {
        return;
    }
    localiza(codigo);
}

void TfrmEncaminhamento::spbtnPesqCodClick()
{
    try {
        // Pending changes are settled before another record is chosen. If a check fails or the
        // save is aborted, the search does not open and the record stays on screen.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 260);
    // The left join keeps authorisations whose patient no longer exists in the list. The column
    // names must match those given to AdicionaColuna above.
    const QString c = pesquisa.Pesquisa(S("Autorização Internação"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                        QStringLiteral("select e.Cod, e.Data, p.Nome_Pacientes as Nome from Encami_Medico e "
                                                       "left join Pacientes p on p.Codi_Pacientes = e.Paciente "
                                                       "order by p.Nome_Pacientes, e.Data"),
                                        false);
    if (c.isEmpty()) {
        if (cdsEncaminhamento->State() != TDataSetState::dsInsert) NovaAutorizacao();
        return;
    }
    // Drops the unsaved new record first. It also takes the dataset out of dsInsert, without which
    // localiza would not start a new record when the code is not found.
    if (cdsEncaminhamento->State() == TDataSetState::dsInsert) cdsEncaminhamento->Cancel();
    localiza(c);
}

// ------------------------------------------------------------------ fields

bool TfrmEncaminhamento::dbedtDataExit()
{
    // Returns false only after showing the message; a date that is unchanged or cannot be edited
    // counts as accepted.
    if (SomenteLeitura || !cdsEncaminhamento->Active()) return true;
    const QString t = dbedtData->text();
    const QString atual = cdsEncaminhamento->FieldByName(QStringLiteral("DATA"))->AsString();
    // Passing through the field without a change stops here, so it does not put the record into
    // edit and leave a pending change behind.
    if (t == atual) return true;
    if (TFuncaoGeral::DataValida(t)) {
        escreve("DATA", TFuncaoGeral::TextoParaData(t));
        return true;
    }
    // An empty date stays empty (the save asks for it); a wrong one is not kept.
    if (TFuncaoGeral::DataVazia(t)) escreve("DATA", QVariant());
    else dbedtData->setText(atual);
    // Reached by an empty date as well as by a wrong one.
    TFuncaoGeral::Mensagem(S("Data Inválida!"), dbedtData);
    return false;
}

// Shows the patient's name and then checks the municipality. Besides being the exit handler, it is
// called directly after a search.
void TfrmEncaminhamento::dbedtCodPacExit()
{
    if (!cdsEncaminhamento->Active()) return;
    const QVariant codigo = cdsEncaminhamento->FieldByName(QStringLiteral("PACIENTE"))->Value();
    edtNomePac->setText(nomePaciente(codigo));
    // The municipality is checked only while the record is being edited, so looking through stored
    // records asks nothing.
    if (codigo.isNull() || SomenteLeitura || !TFuncaoGeral::EmEdicao(cdsEncaminhamento)) return;
    // A patient of another municipality refused (or not confirmed) leaves
    // the field empty, and the focus stays on it.
    if (TFuncaoLocal::PacienteOutroMunicipio(codigo.toString())) {
        escreve("PACIENTE", QVariant());
        edtNomePac->clear();
        FocaControle(dbedtCodPac);
    }
}

// Only refreshes the name; unlike the patient, the person responsible is not checked for
// municipality.
void TfrmEncaminhamento::dbedtCodRespExit()
{
    if (!cdsEncaminhamento->Active()) return;
    edtNomeResp->setText(nomePaciente(cdsEncaminhamento->FieldByName(QStringLiteral("RESPONSAVEL"))->Value()));
}

void TfrmEncaminhamento::dbedtCodParentExit()
{
    if (!cdsEncaminhamento->Active()) return;
    const QVariant v = cdsEncaminhamento->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->Value();
    edtNomeParent->setText(v.isNull() ? QString() : TFuncaoConfig::NomeTabNome(QStringLiteral("PARENTESCO"), v.toString(), QString()));
}

void TfrmEncaminhamento::dbedtCodConvExit()
{
    if (!cdsEncaminhamento->Active()) return;
    edtNomeConv->setText(nome(QStringLiteral("select nome from convenios where cod = ?"),
                              cdsEncaminhamento->FieldByName(QStringLiteral("CONVENIADO"))->Value()));
}

void TfrmEncaminhamento::spbtnPesqPacClick()
{
    QString c;
    PesquisaPacientes()->Pesquisa(c);
    // A read-only user may open the search and look, but the choice is discarded.
    if (c.isEmpty() || SomenteLeitura) return;
    escreve("PACIENTE", c.toLongLong());
    // Writing the field from code causes no focus change, so the exit step is called by hand to
    // show the name and run the municipality check.
    dbedtCodPacExit();
    // The check may have emptied the field again. In that case the focus must stay on the patient
    // and not move on.
    if (!cdsEncaminhamento->FieldByName(QStringLiteral("PACIENTE"))->IsNull()) FocaControle(dbedtCodResp);
}

void TfrmEncaminhamento::spbtnPesqRespClick()
{
    QString c;
    PesquisaPacientes()->Pesquisa(c);
    if (c.isEmpty() || SomenteLeitura) return;
    escreve("RESPONSAVEL", c.toLongLong());
    dbedtCodRespExit();
    FocaControle(dbedtCodParent);
}

void TfrmEncaminhamento::spbtnPesqParentClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Parente"), QStringLiteral("E"), 270);
    // Kinships share Tab_Nome with other kinds of names, so the join on the type picks out only
    // this kind, and only active entries are offered. Comparing in capitals makes the case of the
    // type's name irrelevant.
    const QString c = pesquisa.Pesquisa(QStringLiteral("Parentes"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                        QStringLiteral("select n.Cod, n.Nome from Tab_Nome n "
                                                       "inner join Tab_Tipo t on t.Cod = n.Tab_Tipo_Cod "
                                                       "where upper(t.Nome) = 'PARENTESCO' and n.Ativo = 'S' order by n.Nome"),
                                        false);
    if (c.isEmpty() || SomenteLeitura) return;
    escreve("GRAU_PARENTESCO", c.toInt());
    dbedtCodParentExit();
    FocaControle(dbedtCodConv);
}

void TfrmEncaminhamento::spbtnPesqConvClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), S("Nome da Instituição"), QStringLiteral("E"), 250);
    const QString c = pesquisa.Pesquisa(S("Instituição"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                        QStringLiteral("Select Cod, Nome from Convenios order by Nome"), false);
    if (c.isEmpty() || SomenteLeitura) return;
    escreve("CONVENIADO", c.toInt());
    dbedtCodConvExit();
    FocaControle(dbmmCausa);
}

// ------------------------------------------------------------------ save

bool TfrmEncaminhamento::SalvaPendencias(bool Pergunta)
{
    // True means the caller may leave the record: nothing was pending, the changes were discarded,
    // or they were saved. False means a check or the write failed and the record is still pending.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsEncaminhamento, QStringLiteral("PACIENTE"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    // Anything but Yes discards the changes, including closing the question. The save button
    // passes false and so goes straight to the checks.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        TFuncaoConfig::CancelaTodos();
        mostraNomes();
        return true;
    }
    // Tests the name and not the code, so a code without a matching patient is refused too: typing
    // 999 when no patient 999 exists leaves the name empty. The institution below works the same
    // way. This holds only as long as the names are kept in step with the codes.
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Paciente Vazio!"), dbedtCodPac);
        return false;
    }
    if (edtNomeConv->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Conveniado Vazio!"), dbedtCodConv);
        return false;
    }
    if (TFuncaoGeral::DataVazia(cdsEncaminhamento->FieldByName(QStringLiteral("DATA"))->AsString())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data Vazio!"), dbedtData);
        return false;
    }
    // Applying sends only posted changes, so the record being edited has to be posted first.
    if (TFuncaoGeral::EmEdicao(cdsEncaminhamento)) cdsEncaminhamento->Post();
    // The helper gets the apply step and a source of new codes as functions, so it can deal with a
    // code taken meanwhile. The flag it receives is the one OnReconcileError raises during the
    // apply.
    if (!AplicaComChaveLivre(
            cdsEncaminhamento, kCod, m_conflitoChave, [this] { return cdsEncaminhamento->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, QStringLiteral("Cod"))); }))
        return false;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                         S("Gravado com Sucesso, Deseja imprimir o encaminhamento médico?"), mbYes | mbNo)
        == mbYes)
        Imprime(codigoAtual());
    return true;
}

void TfrmEncaminhamento::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    // A refused or aborted save leaves the record on screen for correction; only a successful one
    // starts the next authorisation.
    if (gravou && !SomenteLeitura) NovaAutorizacao();
}

void TfrmEncaminhamento::btnCancelarClick()
{
    {
        // The inner block releases this object before the new record is started.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        TFuncaoConfig::CancelaTodos();
    }
    NovaAutorizacao();
}

void TfrmEncaminhamento::btnExcluirClick()
{
    if (SomenteLeitura || !cdsEncaminhamento->Active() || dbedtCodigo->text().trimmed().isEmpty()) return;
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // A record still being inserted is not in the database, so cancelling it is enough and nothing
    // is sent.
    if (cdsEncaminhamento->State() == TDataSetState::dsInsert) {
        cdsEncaminhamento->Cancel();
    } else {
        // Unfinished edits are dropped first, so that only the deletion is applied.
        if (TFuncaoGeral::EmEdicao(cdsEncaminhamento)) cdsEncaminhamento->Cancel();
        cdsEncaminhamento->Delete();
        // ApplyUpdates returns the number of errors. If the database refuses the deletion,
        // cancelling the updates brings the row back, and the names are shown again for it.
        if (cdsEncaminhamento->ChangeCount() > 0 && cdsEncaminhamento->ApplyUpdates(0) != 0) {
            cdsEncaminhamento->CancelUpdates();
            mostraNomes();
            return;
        }
    }
    btnCancelarClick();
}

// ------------------------------------------------------------------ printing

void TfrmEncaminhamento::btnImprimeClick()
{
    // Prints without saving first, so changes not yet stored do not appear on paper.
    if (dbedtCodigo->text().trimmed().isEmpty()) return;
    Imprime(codigoAtual());
}

void TfrmEncaminhamento::Imprime(qint64 codigo)
{
    // With this setting at "S" the report generator prints its own document, found by the window
    // and button names, and the fixed layouts below are not used. The setting counts as "F" when
    // absent.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("AIH_Gerador"), QStringLiteral("F")) == QLatin1String("S")) {
        ReportGenerator()->Imprimir(objectName(), btnImprime->objectName(), QString(), {QStringLiteral("CODIGO")},
                                    {codigo});
        return;
    }
    if (!dmConexao) return;
    // A separate dataset keeps the printing from moving or changing the record on screen. It lives
    // on the stack, as do the report objects, so the report must be done with them before this
    // method returns.
    TClientDataSet linha(nullptr, QStringLiteral("cdsImpressao"));
    linha.SetConnection(&dmConexao->SQLConexao);
    // The inner joins require patient and institution to exist; without either there is no row and
    // nothing is printed. Streets, districts and cities are left joins, so a missing one only
    // leaves its space blank. The patient's city code is text, so the numeric code is cast to text
    // and compared with the trimmed value.
    linha.CommandText = QStringLiteral(
        "select e.DATA, e.PACIENTE, p.NOME_PACIENTES, p.SEXO_PACIENTES, p.NASC_PACIENTES, p.NUME_PACIENTES, p.NSUS, "
        "p.CODI_CIDADES as CODCIDADEP, e.CONVENIADO, c.NOME, c.NUM as NUMC, e.CAUSA, e.SERVICO, e.OBS, "
        "rp.NOME_RUAS as RUAP, bp.NOME_BAIRROS as BAIRROP, cp.NOME_CIDADES as CIDADEP, "
        "rc.NOME_RUAS as RUAC, bc.NOME_BAIRROS as BAIRROC, cc.NOME_CIDADES as CIDADEC "
        "from ENCAMI_MEDICO e "
        "inner join PACIENTES p on p.CODI_PACIENTES = e.PACIENTE "
        "inner join CONVENIOS c on c.COD = e.CONVENIADO "
        "left join RUAS rp on rp.CODI_RUAS = p.CODI_RUAS "
        "left join BAIRROS bp on bp.CODI_BAIRROS = p.CODI_BAIRROS "
        "left join CIDADES cp on cast(cp.CODI_CIDADES as varchar(11)) = trim(p.CODI_CIDADES) "
        "left join RUAS rc on rc.CODI_RUAS = c.RUA "
        "left join BAIRROS bc on bc.CODI_BAIRROS = c.BAIRRO "
        "left join CIDADES cc on cc.CODI_CIDADES = c.CIDADE "
        "where e.COD = ?");
    linha.SetParams({codigo});
    linha.Open();
    if (linha.IsEmpty()) return;
    const QString titulo = TFuncaoConfig::LeConfigAux(QStringLiteral("AIH_Comprovante"), QStringLiteral("F")) == QLatin1String("S")
        ? S("AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR")
        : S("AUTORIZAÇÃO MÉDICA");
    // The layout of the installation: empty or not a number is the full one.
    bool ok = false;
    // A missing or empty setting becomes an empty string, on which toInt fails, and the full
    // layout is chosen.
    int modelo = dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 relatorioaih from config")).toString().trimmed().toInt(&ok);
    if (!ok) modelo = 0;
    if (modelo == 0) {
        Tfrm_impressao_encaminhamento rel;
        rel.qrlTitulo->Text = titulo;
        rel.DataReferencia = TFuncaoGeral::DataSessao();
        TFuncaoConfig::VisualizaRelatorio(rel.qrpPrincipal, &linha);
    } else if (modelo == 1) {
        Tfrm_impressao_encaminhamento_Simpl rel;
        rel.qrlTitulo->Text = titulo;
        bool numero = false;
        // Here the city is looked up by number, while the join above compares text. A stored
        // "0012" does not equal '12' in the join, but becomes 12 here and finds the city. A code
        // that is not a number skips this lookup.
        const qint64 cidade = linha.FieldByName(QStringLiteral("CODCIDADEP"))->AsString().trimmed().toLongLong(&numero);
        if (numero) rel.CidadePaciente = nome(QStringLiteral("select nome_cidades from cidades where codi_cidades = ?"), cidade);
        TFuncaoConfig::VisualizaRelatorio(rel.qrpModeloSimplificado, &linha);
    }
}

void TfrmEncaminhamento::btnComprovClick()
{
    // The code parameter is called COD here but CODIGO in Imprime, so documents made for the two
    // buttons have to use different parameter names.
    ReportGenerator()->Imprimir(objectName(), btnComprov->objectName(), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("COD")}, {codigoAtual()});
}

void TfrmEncaminhamento::popupComprovPopup()
{
    // The entries are built for this window and tied to btnComprov; the caller then checks whether
    // there are any to show.
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 4, popupComprov, btnComprov);
}

// The letter tells Navega where to go: F first, P previous, N next, L last. The names need no call
// here, as AfterScroll refreshes them when the record changes.
void TfrmEncaminhamento::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEncaminhamento, QStringLiteral("F"), true); }
void TfrmEncaminhamento::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEncaminhamento, QStringLiteral("P"), true); }
void TfrmEncaminhamento::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEncaminhamento, QStringLiteral("N"), true); }
void TfrmEncaminhamento::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsEncaminhamento, QStringLiteral("L"), true); }
