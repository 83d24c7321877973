/*
 * Edits preventive exam records one at a time and lists patients whose next exam is overdue. The
 * record form keeps its row in cdsPreventivo, and bound edits show the stored fields while plain
 * read-only edits show names looked up from them. Scrolling, inserting and searching all end in
 * cdsPreventivoAfterScroll, which refreshes those lookups. SalvaPendencias then tests the
 * looked-up names to decide whether the row may be stored, so the lookups must be current before a
 * save. The alert form keeps its query rows in Linhas and passes the chosen exam code to
 * MostraExame.
 */
#include "UExame_Preventivo.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExamesPesquisa.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaFaa.h"
#include "UPreventivoSQL.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExame_Preventivo);
REGISTRA_CLASSE(TfrmAlerta_Preventivo);

namespace {
// The literals hold accented letters, so this source must stay in UTF-8 for fromUtf8 to decode
// them properly.
QString S(const char* t) { return QString::fromUtf8(t); }
const QString Cod = QStringLiteral("COD");

} // namespace

// ---------------------------------------------------------------- record

TfrmExame_Preventivo::TfrmExame_Preventivo(QWidget* parent) : TfrmCustomBase(parent)
{
    // This name is also a lookup key: the alert finds the open form by it, and the print calls
    // pass it to the report generator. Renaming it means changing those places too.
    setObjectName(QStringLiteral("frmExame_Preventivo"));
    setWindowTitle(S("Exame Preventivo de Colo do Útero"));
    cdsPreventivo = new TClientDataSet(this, QStringLiteral("cdsPreventivo"));
    // The order by COD sets the sequence the navigation buttons walk through, and makes Last land
    // on the highest code when a read-only user opens the form.
    cdsPreventivo->CommandText = QStringLiteral("select * from EXAME_PREVENTIVO order by COD");
    cdsPreventivo->UpdateTableName = QStringLiteral("EXAME_PREVENTIVO");

    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    spbtnPesqCod = ExamesCampos::BotaoPesquisa(this, "spbtnPesqCod", QStringLiteral("[F2]-Pesquisa Exame"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    dbedtCodExame = ExamesCampos::Leitura(this, "dbedtCodExame");
    dbedtCodExame->setMaximumWidth(90);
    spbtnPesqExame = ExamesCampos::BotaoPesquisa(this, "spbtnPesqExame", QStringLiteral("[F2]-Pesquisa Tipo de Exame"));
    edtNomeExame = ExamesCampos::Leitura(this, "edtNomeExame");
    dbedtCodFAA = ExamesCampos::Leitura(this, "dbedtCodFAA");
    dbedtCodFAA->setMaximumWidth(90);
    spbtnPesqFAA = ExamesCampos::BotaoPesquisa(this, "spbtnPesqFAA", QStringLiteral("[F2]-Pesquisa FAA"));
    edtMotivo = ExamesCampos::Leitura(this, "edtMotivo");
    edtUnidade = ExamesCampos::Leitura(this, "edtUnidade");
    edtNomeUnidade = ExamesCampos::Leitura(this, "edtNomeUnidade");
    edtServidor = ExamesCampos::Leitura(this, "edtServidor");
    edtNomeServidor = ExamesCampos::Leitura(this, "edtNomeServidor");
    edtEnferm = ExamesCampos::Leitura(this, "edtEnferm");
    edtNomeEnferm = ExamesCampos::Leitura(this, "edtNomeEnferm");
    edtPaciente = ExamesCampos::Leitura(this, "edtPaciente");
    edtNomePaciente = ExamesCampos::Leitura(this, "edtNomePaciente");
    QFont negrito = edtNomePaciente->font();
    negrito.setBold(true);
    edtNomePaciente->setFont(negrito);
    edtNomePaciente->setStyleSheet(QStringLiteral("color: red"));
    edtNascimento = ExamesCampos::Leitura(this, "edtNascimento");
    edtIdade = ExamesCampos::Leitura(this, "edtIdade");
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    dbedtDtExame = componente<QLineEdit>(this, "dbedtDtExame");
    // With an input mask set, Qt emits editingFinished only when the text satisfies the mask, so a
    // half-typed date does not trigger the weekday refresh.
    dbedtDtExame->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDiaSemana = ExamesCampos::Leitura(this, "edtDiaSemana");
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    edtDiaSemana->setAccessibleName(QStringLiteral("Dia da semana do exame"));
    dbedtHrExame = componente<QLineEdit>(this, "dbedtHrExame");
    dbedtHrExame->setInputMask(QStringLiteral("99:99;_"));
    dbmmPront = componente<QPlainTextEdit>(this, "dbmmPront");
    // Without this, Tab would insert a tab character in the memo and the tab order set further
    // down would stop here.
    dbmmPront->setTabChangesFocus(true);
    dbedtLamina = componente<QLineEdit>(this, "dbedtLamina");
    dbedtResultado = componente<QLineEdit>(this, "dbedtResultado");
    spbtnPesqResultado = ExamesCampos::BotaoPesquisa(this, "spbtnPesqResultado", S("Pesquisa Resultado do Citopatológico"));
    dbedtDtProx = componente<QLineEdit>(this, "dbedtDtProx");
    dbedtDtProx->setInputMask(QStringLiteral("99/99/9999;_"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar(F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    popupComprov = new QMenu(this);
    popupComprov->setObjectName(QStringLiteral("popupComprov"));
    popupComprov->addAction(S("Configurar modelo de impressão"));
    // Makes Qt emit customContextMenuRequested on a right click, which is where the menu of print
    // models is built and shown.
    btnImprimir->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* g = new QGridLayout;
    int r = 0;
    // Adds one labelled row to the grid. The label uses r and the field layout uses r++, so the
    // label must be added first for both to share a row. A null extra is skipped, and a null nome
    // is replaced by a stretch that keeps the code field to the left.
    auto linha = [&](const QString& rot, QWidget* cod, QWidget* extra, QWidget* nome) {
        if (auto* b = qobject_cast<QToolButton*>(extra)) ExamesCampos::NomeiaBotao(b, rot);
        g->addWidget(rotulo(rot, cod, this), r, 0);
        auto* l = new QHBoxLayout;
        l->addWidget(cod);
        if (extra) l->addWidget(extra);
        if (nome) l->addWidget(nome, 1);
        else l->addStretch();
        g->addLayout(l, r++, 1);
    };
    {
        auto* l = new QHBoxLayout;
        l->addWidget(dbedtCodigo);
        l->addWidget(spbtnPesqCod);
        for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) l->addWidget(b);
        l->addStretch();
        g->addWidget(rotulo(S("Código:"), dbedtCodigo, this), r, 0);
        g->addLayout(l, r++, 1);
    }
    linha(QStringLiteral("Exame.:"), dbedtCodExame, spbtnPesqExame, edtNomeExame);
    linha(QStringLiteral("Nro.FAA.:"), dbedtCodFAA, spbtnPesqFAA, nullptr);
    linha(QStringLiteral("Motivo.:"), edtMotivo, nullptr, nullptr);
    linha(QStringLiteral("Unidade.:"), edtUnidade, nullptr, edtNomeUnidade);
    linha(QStringLiteral("Servidor.:"), edtServidor, nullptr, edtNomeServidor);
    linha(QStringLiteral("Enferm.:"), edtEnferm, nullptr, edtNomeEnferm);
    linha(QStringLiteral("Paciente.:"), edtPaciente, nullptr, edtNomePaciente);
    linha(QStringLiteral("Data Nasc.:"), edtNascimento, nullptr, edtIdade);
    linha(QStringLiteral("Data Exame.:"), dbedtDtExame, nullptr, edtDiaSemana);
    linha(QStringLiteral("Hora do Exame.:"), dbedtHrExame, nullptr, nullptr);
    for (QLineEdit* e : {edtUnidade, edtServidor, edtEnferm, edtPaciente, edtNascimento, dbedtDtExame, dbedtHrExame})
        e->setMaximumWidth(90);
    auto* gbPront = new QGroupBox(S("  Prontuário do exame  "), this);
    auto* lp = new QGridLayout(gbPront);
    lp->addWidget(dbmmPront, 0, 0, 1, 2);
    lp->addWidget(rotulo(S("Nro. da Lâmina.:"), dbedtLamina, gbPront), 1, 0);
    lp->addWidget(dbedtLamina, 1, 1);
    auto* gbRes = new QGroupBox(QStringLiteral("  Resultado  "), this);
    auto* lr = new QGridLayout(gbRes);
    lr->addWidget(dbedtResultado, 0, 0);
    lr->addWidget(spbtnPesqResultado, 0, 1);
    lr->addWidget(rotulo(S("Data do Próximo Exame Preventivo.:"), dbedtDtProx, gbRes), 1, 0);
    lr->addWidget(dbedtDtProx, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(gbPront, 1);
    l->addWidget(gbRes);
    l->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));
    // The chain covers only the fields a user types in, going from the code straight to the exam
    // date and ending at the save button.
    setTabOrder(dbedtCodigo, dbedtDtExame);
    setTabOrder(dbedtDtExame, dbedtHrExame);
    setTabOrder(dbedtHrExame, dbmmPront);
    setTabOrder(dbmmPront, dbedtLamina);
    setTabOrder(dbedtLamina, dbedtResultado);
    setTabOrder(dbedtResultado, dbedtDtProx);
    setTabOrder(dbedtDtProx, btnGravar);

    DataBinding::bindEdit(dbedtCodigo, cdsPreventivo, Cod);
    DataBinding::bindEdit(dbedtCodExame, cdsPreventivo, QStringLiteral("TIPO_COD"));
    DataBinding::bindEdit(dbedtCodFAA, cdsPreventivo, QStringLiteral("FAA_COD"));
    DataBinding::bindEdit(dbedtDtExame, cdsPreventivo, QStringLiteral("DTEXAME"));
    DataBinding::bindEdit(dbedtHrExame, cdsPreventivo, QStringLiteral("HREXAME"));
    DataBinding::bindMemo(dbmmPront, cdsPreventivo, QStringLiteral("PRONT"));
    DataBinding::bindEdit(dbedtLamina, cdsPreventivo, QStringLiteral("NRO_LAMINA"));
    DataBinding::bindEdit(dbedtResultado, cdsPreventivo, QStringLiteral("RESULTADO"));
    DataBinding::bindEdit(dbedtDtProx, cdsPreventivo, QStringLiteral("DTPROX"));

    // These three fields answer F2 with their own search. The filter also notes the moment the
    // code field gains focus, which dbedtCodigoExit depends on.
    for (QLineEdit* e : {dbedtCodigo, dbedtCodExame, dbedtCodFAA}) e->installEventFilter(this);
    connect(dbedtCodigo, &QLineEdit::editingFinished, this, &TfrmExame_Preventivo::dbedtCodigoExit);
    connect(dbedtDtExame, &QLineEdit::editingFinished, this, &TfrmExame_Preventivo::diaSemana);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmExame_Preventivo::spbtnPesqCodClick);
    connect(spbtnPesqExame, &QToolButton::clicked, this, &TfrmExame_Preventivo::spbtnPesqExameClick);
    connect(spbtnPesqFAA, &QToolButton::clicked, this, &TfrmExame_Preventivo::spbtnPesqFAAClick);
    connect(spbtnPesqResultado, &QToolButton::clicked, this, &TfrmExame_Preventivo::spbtnPesqResultadoClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmExame_Preventivo::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmExame_Preventivo::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmExame_Preventivo::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmExame_Preventivo::btnImprimirClick);
    connect(btnImprimir, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu is rebuilt on each right click, and it is shown only if it has entries after
        // that.
        popupComprovPopup();
        if (!popupComprov->isEmpty()) popupComprov->popup(btnImprimir->mapToGlobal(pos));
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { RegistroBase::Navega(this, btnPrior, btnNext, cdsPreventivo, QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { RegistroBase::Navega(this, btnPrior, btnNext, cdsPreventivo, QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { RegistroBase::Navega(this, btnPrior, btnNext, cdsPreventivo, QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { RegistroBase::Navega(this, btnPrior, btnNext, cdsPreventivo, QStringLiteral("L")); });
    // Installed last, because the handler writes to edits that must already exist when the first
    // scroll happens.
    cdsPreventivo->AfterScroll = [this](TClientDataSet&) { cdsPreventivoAfterScroll(); };
}

// The scroll callback captures this, and a line edit may still emit editingFinished while the
// child widgets are torn down. Both links are cut here, while the form is still whole, so that no
// handler runs on a partly destroyed object.
TfrmExame_Preventivo::~TfrmExame_Preventivo()
{
    cdsPreventivo->AfterScroll = nullptr;
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// Reopens the dataset on each showing so that the rows are read again, then applies the user's
// permission. A read-only user lands on the last exam; anyone else starts on a new row.
void TfrmExame_Preventivo::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Cleared first so that a value left from an earlier showing does not apply while the dataset
    // is reopened; the permission check below sets the real one.
    SomenteLeitura = false;
    cdsPreventivo->Close();
    cdsPreventivo->Open();
    cdsPreventivo->SetKeyFields({Cod});
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                                      QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        // Disabling the buttons does not stop typing in the bound edits, so the fields themselves
        // are locked as well.
        for (const auto& f : cdsPreventivo->Fields()) f->ReadOnly = true;
        cdsPreventivo->Last();
        // Called directly so that the looked-up names are filled whether or not Last fires the
        // scroll callback.
        cdsPreventivoAfterScroll();
    } else {
        NovoExame();
    }
}

bool TfrmExame_Preventivo::eventFilter(QObject* watched, QEvent* event)
{
    // Only records the state and lets the event continue, since the edit still needs its own focus
    // handling.
    if (event->type() == QEvent::FocusIn && watched == dbedtCodigo) dbedtCodigoEnter();
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2) {
            if (watched == dbedtCodigo) spbtnPesqCodClick();
            else if (watched == dbedtCodExame) spbtnPesqExameClick();
            else if (watched == dbedtCodFAA) spbtnPesqFAAClick();
            // F2 is consumed for the three watched fields, so neither the edit nor the form sees
            // it again.
            return true;
        }
        const QString t = k->text();
        // Blocks only printable characters that TeclaDeCodigo refuses. Arrow keys carry no text
        // and Backspace carries a control character, so both still reach the edit.
        if (watched == dbedtCodigo && !t.isEmpty() && !RegistroBase::TeclaDeCodigo(t.at(0)) && t.at(0).isPrint()) return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// F4 saves only while the button is enabled. FormShow disables the button for read-only users, so
// the shortcut follows the same permission.
void TfrmExame_Preventivo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && btnGravar->isEnabled()) {
        btnGravarClick();
        return;
    }
    TfrmCustomBase::keyPressEvent(e);
}

// A new row shows the generator's next value; the code is drawn when it is saved.
void TfrmExame_Preventivo::NovoExame()
{
    // Does nothing for read-only users or on a closed dataset, so callers such as localiza and
    // BtnCancelarClick need no check of their own.
    if (SomenteLeitura || !cdsPreventivo->Active()) return;
    // An edit still open at this point is dropped, so anything worth keeping must go through
    // SalvaPendencias before this method is called.
    if (TFuncaoGeral::EmEdicao(cdsPreventivo)) cdsPreventivo->Cancel();
    cdsPreventivo->Insert();
    // The false argument only previews the number. SalvaPendencias passes true and overwrites it,
    // so the code on screen may differ from the one finally stored.
    cdsPreventivo->SetValue(Cod, TFuncaoGeral::ValorGenerator(QStringLiteral("EXAME_PREVENTIVO"), false));
    cdsPreventivo->SetValue(QStringLiteral("TIPO_COD"), TFuncaoConfig::LeConfigAuxDias(QStringLiteral("CodExam_Prevent"), 0));
    // The date comes from the session while the time below comes from the workstation clock. The
    // time is written as 14:05, which fits the 99:99 mask of the field.
    cdsPreventivo->SetValue(QStringLiteral("DTEXAME"), TFuncaoGeral::DataSessao());
    cdsPreventivo->SetValue(QStringLiteral("HREXAME"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
    // Any scroll caused by Insert ran before the values above were set, so the lookups are
    // repeated now. The new row has no FAA yet, which leaves the patient fields blank.
    cdsPreventivoAfterScroll();
    FocaControle(spbtnPesqFAA);
}

// Refreshes everything on screen that is derived from the current row. Code that moves to or
// creates a row calls it directly too, so it must give the same result when run twice.
void TfrmExame_Preventivo::cdsPreventivoAfterScroll()
{
    diaSemana();
    dbedtCodExameExit();
    dbedtCodFAAExit();
}

void TfrmExame_Preventivo::diaSemana()
{
    // Reads the DTEXAME field and not the text of the edit, so a typed date counts only once the
    // binding has stored it. A closed dataset gives an invalid date.
    const QDate d = cdsPreventivo->Active() ? cdsPreventivo->FieldByName(QStringLiteral("DTEXAME"))->AsDateTime().date() : QDate();
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(d, true, false));
}

void TfrmExame_Preventivo::dbedtCodExameExit()
{
    // The name shown here doubles as the validity test in SalvaPendencias: if the lookup yields
    // nothing, the save is refused.
    edtNomeExame->setText(ExamesPesquisa::Nome(QStringLiteral("select DESCRICAO from TIPO_EXAME where COD = ?"), dbedtCodExame->text()));
}

void TfrmExame_Preventivo::spbtnPesqExameClick()
{
    if (SomenteLeitura) return;
    const QString c = ExamesPesquisa::Escolhe(QStringLiteral("Tipo de Exame"),
                                              QStringLiteral("select distinct COD, DESCRICAO as NOME from TIPO_EXAME order by DESCRICAO"),
                                              QStringLiteral("Tipo de Exame"), 300);
    if (c.isEmpty()) return;
    // Edit is called only when the row is not already being edited or inserted; on a new row the
    // value goes straight into the pending insert.
    if (!TFuncaoGeral::EmEdicao(cdsPreventivo)) cdsPreventivo->Edit();
    cdsPreventivo->SetValue(QStringLiteral("TIPO_COD"), c.toLongLong());
    // Setting a field does not scroll the dataset, so the name has to be looked up explicitly.
    dbedtCodExameExit();
    spbtnPesqFAA->setFocus();
}

// The attendance's patient, unit, doctor and nurse; the patient's history
// opened next shows her preventive exams.
void TfrmExame_Preventivo::dbedtCodFAAExit()
{
    // Everything is cleared before the lookup, so an empty or unknown FAA leaves no data from the
    // previous patient. SalvaPendencias relies on this when it treats a blank patient name as
    // missing.
    for (QLineEdit* e : {edtMotivo, edtUnidade, edtNomeUnidade, edtServidor, edtNomeServidor, edtEnferm, edtNomeEnferm, edtPaciente,
                         edtNomePaciente, edtNascimento, edtIdade})
        e->clear();
    const QString c = dbedtCodFAA->text().trimmed();
    if (c.isEmpty()) return;
    // The inner joins require a patient and a unit, so without either the query returns no row and
    // the fields stay blank. Doctor and nurse use left joins, so an attendance lacking one still
    // loads with that name empty. The v.value positions below follow this column order: 0 is the
    // reason, 5 the patient's name, 9 the nurse's.
    const auto r = dmConexao->SQLConexao.select(
        QStringLiteral("select an.MOT, an.PAC, an.MED, an.ENFERM, an.UNID, pa.NOME_PACIENTES, pa.NASC_PACIENTES, u.NFAN, me.NOME, en.NOME "
                       "from ATENDNOVO an join PACIENTES pa on pa.CODI_PACIENTES = an.PAC join UPS u on u.COD = an.UNID "
                       "left join FUNCIONARIOS me on me.COD = an.MED left join FUNCIONARIOS en on en.COD = an.ENFERM where an.COD = ?"),
        {c.toLongLong()});
    if (r.isEmpty()) return;
    const QVariantList& v = r[0];
    edtMotivo->setText(v.value(0).toString());
    edtPaciente->setText(v.value(1).toString());
    edtServidor->setText(v.value(2).toString());
    edtEnferm->setText(v.value(3).toString());
    edtUnidade->setText(v.value(4).toString());
    edtNomePaciente->setText(v.value(5).toString());
    const QDate nasc = v.value(6).toDate();
    edtNascimento->setText(TFuncaoGeral::FormataData(nasc));
    // Age is counted up to the session date, and is left empty when there is no valid birth date.
    edtIdade->setText(nasc.isValid() ? TFuncaoGeral::IdadeExtenso(nasc, TFuncaoGeral::DataSessao()) : QString());
    edtNomeUnidade->setText(v.value(7).toString());
    edtNomeServidor->setText(v.value(8).toString());
    edtNomeEnferm->setText(v.value(9).toString());
    // The key joins a fixed prefix and the patient code, so patient 512 gives XPR-512.
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("XPR-") + v.value(1).toString();
}

// Builds the restriction for the attendance search: women only, combined with the professional
// code read from the configuration.
TFiltroFaa TfrmExame_Preventivo::FiltroFaa()
{
    TFiltroFaa f;
    f.SomenteMulheres = true;
    f.Profissional = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("CodFunc_Prevent"), 0);
    return f;
}

void TfrmExame_Preventivo::spbtnPesqFAAClick()
{
    if (SomenteLeitura) return;
    TFrmPesquisaFaa pesquisa(this);
    pesquisa.FiltroExtra = FiltroFaa();
    // When AoPesquisarFaa is set it replaces the modal dialog and must fill CodigoFAA itself. An
    // empty code means nothing was chosen, and the record is left untouched.
    if (AoPesquisarFaa) AoPesquisarFaa(pesquisa);
    else pesquisa.exec();
    if (pesquisa.CodigoFAA.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsPreventivo)) cdsPreventivo->Edit();
    cdsPreventivo->SetValue(QStringLiteral("FAA_COD"), pesquisa.CodigoFAA.toLongLong());
    // The lookup reads the code from the edit, not from the dataset, so the binding must already
    // have passed the new FAA_COD to the edit.
    dbedtCodFAAExit();
    dbedtDtExame->setFocus();
}

// The chosen result's code is appended: " 3, " then " 3, 7, ".
void TfrmExame_Preventivo::spbtnPesqResultadoClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), S("Descrição"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(S("Resultado do Citopatológico"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("select n.COD, n.NOME from TAB_NOME n join TAB_TIPO t on t.COD = n.TAB_TIPO_COD "
                                                 "where upper(t.NOME) = 'CITOPATOLOGICO' and n.ATIVO = 'S' order by n.COD"),
                                  false);
    if (c.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsPreventivo)) cdsPreventivo->Edit();
    // The field holds a growing text list instead of a single code. Each pick is added without a
    // duplicate check, so choosing 3 twice gives " 3, 3, ".
    TField* f = cdsPreventivo->FieldByName(QStringLiteral("RESULTADO"));
    const QString atual = f->AsString();
    f->SetValue(atual.isEmpty() ? QStringLiteral(" ") + c + QStringLiteral(", ") : atual + c + QStringLiteral(", "));
}

// Remembers the dataset state and the code as they were before typing. SaidaCodigo needs both when
// the field is left, so this must run first; the focus event in eventFilter ensures it does.
void TfrmExame_Preventivo::dbedtCodigoEnter()
{
    if (!cdsPreventivo->Active()) return;
    EstadoAnterior = cdsPreventivo->State();
    CodigoAnterior = cdsPreventivo->FieldByName(Cod)->AsString();
}

void TfrmExame_Preventivo::dbedtCodigoExit()
{
    if (!cdsPreventivo->Active()) return;
    QString codigo;
    {
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsPreventivo, EstadoAnterior, Cod, CodigoAnterior);
    }
    localiza(codigo);
}

// Moves to the exam with this code, or starts a new one. Text such as "007" finds exam 7, while
// "", "abc" and "0" never reach Locate. If the search fails while a row is already being inserted,
// that row is kept with what was typed in it.
void TfrmExame_Preventivo::localiza(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (ok && n > 0 && cdsPreventivo->Locate(Cod, n)) {
        cdsPreventivoAfterScroll();
        return;
    }
    if (cdsPreventivo->State() != TDataSetState::dsInsert) NovoExame();
}

// Entry point for other forms, used by the alert. The dataset must be open, so the form has to be
// shown first, and the call gives up if the user's pending changes cannot be saved.
void TfrmExame_Preventivo::MostraExame(const QString& codigo)
{
    if (!cdsPreventivo->Active()) return;
    if (!SalvaPendencias(true)) return;
    // Rereads the rows so that exams stored since the form was opened can be located. It comes
    // after the pending changes have been settled.
    cdsPreventivo->Refresh();
    localiza(codigo);
    dbedtCodFAA->setFocus();
}

void TfrmExame_Preventivo::spbtnPesqCodClick()
{
    // Choosing another exam leaves the current row, so pending changes are settled before the
    // search opens. Read-only users may search too, as this only navigates.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DTEXAME"), QStringLiteral("Dt.Exame"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("PAC"), QStringLiteral("Paciente"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOMEPAC"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 200);
    const QString c = p->Pesquisa(QStringLiteral("Exame Preventivo"), QStringLiteral("COD"), QStringLiteral("NOMEPAC"),
                                  QStringLiteral("select ep.COD, ep.DTEXAME, an.PAC, pa.NOME_PACIENTES as NOMEPAC, me.NOME as MEDICO "
                                                 "from EXAME_PREVENTIVO ep join ATENDNOVO an on an.COD = ep.FAA_COD "
                                                 "join PACIENTES pa on pa.CODI_PACIENTES = an.PAC "
                                                 "left join FUNCIONARIOS me on me.COD = an.MED order by ep.DTEXAME desc"),
                                  false);
    if (c.isEmpty()) return;
    localiza(c);
}

// A new row is stored under the code its generator gives at this moment,
// so that two workstations saving at once never take one code.
bool TfrmExame_Preventivo::SalvaPendencias(bool Pergunta)
{
    // Returns true when the caller may leave the row: nothing was pending, the user chose to
    // discard, or the save succeeded. False means the user must stay on it, either because a
    // required value is missing or because the update was not applied.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsPreventivo, QStringLiteral("FAA_COD"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
                        != mbYes) {
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        // Answering no counts as success, because once the changes are cancelled nothing is
        // pending and the caller can go on.
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    // Tests the looked-up name, not the FAA code, so a code that leads to no patient is refused
    // just like an empty one.
    if (edtNomePaciente->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Paciente deve ser preenchido"));
        return false;
    }
    if (edtNomeExame->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Exame deve ser preenchido"));
        return false;
    }
    // A row posted earlier but not yet applied is no longer in insert state, yet still counts as
    // new through usInserted. When its save is tried again it draws another number.
    const bool novo = cdsPreventivo->State() == TDataSetState::dsInsert || cdsPreventivo->UpdateStatus() == TUpdateStatus::usInserted;
    if (!TFuncaoGeral::EmEdicao(cdsPreventivo)) cdsPreventivo->Edit();
    if (novo) cdsPreventivo->SetValue(Cod, TFuncaoGeral::ValorGenerator(QStringLiteral("EXAME_PREVENTIVO"), true));
    cdsPreventivo->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    cdsPreventivo->Post();
    // Post only places the row in the local cache; this call sends it to the database. Any nonzero
    // result is reported to the caller as a failed save.
    if (cdsPreventivo->ApplyUpdates(0) != 0) return false;
    return true;
}

// Saves without asking, then opens a blank row for the next exam. After a refused save the current
// row stays for correction, and an EAbort ends the action silently.
void TfrmExame_Preventivo::btnGravarClick()
{
    try {
        if (SalvaPendencias(false) && !SomenteLeitura) NovoExame();
    } catch (const EAbort&) {
    }
}

void TfrmExame_Preventivo::BtnCancelarClick()
{
    {
        // The marker is released before NovoExame, which must run after the cancel so that it
        // inserts into a dataset with nothing pending.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        TFuncaoConfig::CancelaTodos();
    }
    NovoExame();
}

void TfrmExame_Preventivo::btnExcluirClick()
{
    if (SomenteLeitura || !cdsPreventivo->Active() || cdsPreventivo->IsEmpty()) return;
    // A row still being inserted exists only on this screen, so there is nothing stored to delete;
    // Cancelar discards it.
    if (cdsPreventivo->State() == TDataSetState::dsInsert) return;
    if (!TFuncaoGeral::CancelaExclusao()) return;
    // Delete acts on the stored row, so open edits are dropped first, and only after the user has
    // confirmed.
    if (TFuncaoGeral::EmEdicao(cdsPreventivo)) cdsPreventivo->Cancel();
    cdsPreventivo->Delete();
    if (cdsPreventivo->ApplyUpdates(0) != 0) {
        // The row has already left the local cache, so a refused delete must be undone here or the
        // screen would no longer match the table.
        cdsPreventivo->CancelUpdates();
        return;
    }
    NovoExame();
}

void TfrmExame_Preventivo::popupComprovPopup()
{
    // Without a report generator the menu keeps its current entries. Otherwise the models are
    // looked up by the form's object name.
    if (IReportGenerator* g = ReportGenerator()) g->MontaMenuModelos(QStringLiteral("Saude da Mulher"), objectName(), 4, popupComprov, btnImprimir);
}

void TfrmExame_Preventivo::btnImprimirClick()
{
    if (!cdsPreventivo->Active() || cdsPreventivo->IsEmpty()) return;
    // Printing is skipped quietly when there is no report generator. The form and button names
    // identify the report, and COD is its single parameter, taken as a number from the code field.
    if (IReportGenerator* g = ReportGenerator())
        g->Imprimir(objectName(), btnImprimir->objectName(), QString(), {Cod}, {dbedtCodigo->text().trimmed().toLongLong()});
}

// ---------------------------------------------------------------- alert

TfrmAlerta_Preventivo::TfrmAlerta_Preventivo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAlerta_Preventivo"));
    setWindowTitle(S("Alerta sobre Exame Preventivo em atraso (Próxima Consulta até hoje)"));
    grdAlerta = new QTableWidget(0, 5, this);
    grdAlerta->setObjectName(QStringLiteral("grdAlerta"));
    grdAlerta->setHorizontalHeaderLabels({S("Próxima"), QStringLiteral("Atraso"), QStringLiteral("Paciente"), QStringLiteral("Nome do Paciente"),
                                          QStringLiteral("Telefone")});
    grdAlerta->verticalHeader()->hide();
    grdAlerta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAlerta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAlerta->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAlerta->setColumnWidth(3, 260);
    edtRua = ExamesCampos::Leitura(this, "edtRua");
    edtNumero = ExamesCampos::Leitura(this, "edtNumero");
    edtBairro = ExamesCampos::Leitura(this, "edtBairro");
    edtExame = ExamesCampos::Leitura(this, "edtExame");
    btnAbrir = botao<QPushButton>(this, "btnAbrir", QStringLiteral("Abrir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Rua.:"), edtRua, this), 0, 0);
    g->addWidget(edtRua, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Nro.End.:"), edtNumero, this), 0, 2);
    g->addWidget(edtNumero, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Bairro.:"), edtBairro, this), 1, 0);
    g->addWidget(edtBairro, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Exame.:"), edtExame, this), 1, 2);
    g->addWidget(edtExame, 1, 3);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdAlerta, 1);
    l->addLayout(g);
    l->addLayout(linhaDeBotoes({btnAbrir, btnFechar}));
    // Moving through the grid, by mouse or keyboard, refreshes the address fields under it, so no
    // separate selection step is needed.
    connect(grdAlerta, &QTableWidget::currentCellChanged, this, [this](int r) { mostraLinha(r); });
    connect(grdAlerta, &QTableWidget::cellDoubleClicked, this, &TfrmAlerta_Preventivo::btnAbrirClick);
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmAlerta_Preventivo::btnAbrirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmAlerta_Preventivo::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Linhas is replaced before the grid is resized, because changing the row count or the current
    // cell can call mostraLinha, which reads it.
    Linhas = dmConexao->SQLConexao.select(PreventivoSQL::Alerta(), {TFuncaoGeral::DataSessao()});
    grdAlerta->setRowCount(Linhas.size());
    for (int r = 0; r < Linhas.size(); ++r) {
        // Grid row r must stay equal to Linhas[r], as the details and the opened exam are found by
        // that index; sorting the grid would break the link. The positions follow the column order
        // of PreventivoSQL::Alerta, so both must change together.
        const QVariantList& v = Linhas[r];
        grdAlerta->setItem(r, 0, new QTableWidgetItem(TFuncaoGeral::FormataData(v.value(2).toDate())));
        grdAlerta->setItem(r, 1, new QTableWidgetItem(v.value(10).toString()));
        grdAlerta->setItem(r, 2, new QTableWidgetItem(v.value(4).toString()));
        grdAlerta->setItem(r, 3, new QTableWidgetItem(v.value(5).toString()));
        grdAlerta->setItem(r, 4, new QTableWidgetItem(v.value(8).toString()));
    }
    if (!Linhas.isEmpty()) grdAlerta->setCurrentCell(0, 0);
}

void TfrmAlerta_Preventivo::mostraLinha(int linha)
{
    // Qt passes -1 when no cell is current. The empty list then yields an invalid value for each
    // position, which blanks the address fields instead of reading out of range.
    const bool ok = linha >= 0 && linha < Linhas.size();
    const QVariantList v = ok ? Linhas[linha] : QVariantList();
    edtRua->setText(v.value(6).toString());
    edtNumero->setText(v.value(9).toString());
    edtBairro->setText(v.value(7).toString());
    edtExame->setText(TFuncaoGeral::FormataData(v.value(1).toDate()));
}

// Returns the exam code from column 0 of the selected row, or 0 when no row is selected.
// btnAbrirClick treats 0 as nothing to open.
qint64 TfrmAlerta_Preventivo::CodigoSelecionado() const
{
    const int r = grdAlerta->currentRow();
    return r >= 0 && r < Linhas.size() ? Linhas[r].value(0).toLongLong() : 0;
}

void TfrmAlerta_Preventivo::btnAbrirClick()
{
    const qint64 codigo = CodigoSelecionado();
    if (codigo == 0) return;
    // The form is opened first and then fetched by name, since MostraExame needs its dataset open.
    // If no form of the expected class is found, the cast gives null and the call is skipped.
    TFuncaoConfig::AbreForm(QStringLiteral("frmExame_Preventivo"), 0, 0, 0);
    if (auto* f = qobject_cast<TfrmExame_Preventivo*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmExame_Preventivo"))))
        f->MostraExame(QString::number(codigo));
}
