/*
 * Edits one program at a time, together with the list of its medicines, and shows the patients
 * enrolled in it. The base form moves through the program dataset, and after a move AposMover
 * reopens both lists with the program's code. Medicines added or removed stay pending in their
 * dataset until Aplica sends them along with the program. The code proposed for a new program may
 * be taken before the save, so the reconcile handler raises m_conflitoChave and Aplica retries
 * with another code, which the medicine rows then take too.
 */
#include "UPrograma.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmProgramaCad);

// The base constructor gets the dataset name, the key field and the name field. It must have made
// cdsCadastro, dbedtNome, lblCodigo, gradeCampos and the outer layout, since the body below uses
// them all at once.
TfrmProgramaCad::TfrmProgramaCad(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsPrograma"), QStringLiteral("CODI_PROGRAMA"), QStringLiteral("NOME_PROGRAMA"))
{
    setObjectName(QStringLiteral("frmProgramaCad"));
    setWindowTitle(QStringLiteral("Cadastro de Programas"));
    // A second name for the base's dataset, not a second dataset: an edit or a move through one is
    // seen through the other.
    cdsPrograma = cdsCadastro;
    cdsPrograma->CommandText = QStringLiteral(
        "select CODI_PROGRAMA, NOME_PROGRAMA, TIPO_PROGRAMA, OBS, ALERTA, USU, DTALT from PROGRAMAS order by CODI_PROGRAMA");
    dbedtNome->setMaxLength(50);
    cdsMedProg = new TClientDataSet(this, QStringLiteral("cdsMedProg"));
    cdsMedProg->CommandText = QStringLiteral(
        "select mp.MEDIC, m.NOMEABR, mp.PROGRAMAS from MEDPROGRAMAS mp join MEDIC m on m.COD = mp.MEDIC "
        "where mp.PROGRAMAS = :PROGRAMA order by m.NOMEABR");
    // The select joins two tables, so the one that receives the changes has to be named.
    cdsMedProg->UpdateTableName = QStringLiteral("MEDPROGRAMAS");
    cdsMedProg->Tag = 1;
    // The grid needs the medicine's name, but it comes from MEDIC and is no column of
    // MEDPROGRAMAS, so it is kept out of the update. A row of the list is known by the pair of
    // medicine and program.
    cdsMedProg->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("MEDIC"), QStringLiteral("PROGRAMAS")});
        ds.FieldByName(QStringLiteral("NOMEABR"))->InUpdate = false;
    };
    // Here an error goes straight to the common handler: this list has no code of its own that
    // could be swapped for a free one.
    cdsMedProg->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    cdsPacientes = new TClientDataSet(this, QStringLiteral("cdsPacientes"));
    cdsPacientes->Tag = 3;   // read only
    // Both list selects take the same PROGRAMA parameter, which lets AposMover treat them in one
    // loop. They stay closed until it runs.
    cdsPacientes->CommandText = QStringLiteral(
        "select pp.CODI_PACIENTE, p.NOME_PACIENTES, p.NASC_PACIENTES from PACIENTESXPROGRAMAS pp "
        "join PACIENTES p on p.CODI_PACIENTES = pp.CODI_PACIENTE where pp.CODI_PROGRAMA = :PROGRAMA order by p.NOME_PACIENTES");
    for (TClientDataSet* ds : {cdsMedProg, cdsPacientes})
        if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    // A program code already in use is not reported as an error, only noted in m_conflitoChave, so
    // that Aplica can try again with another code. Any other failure goes to the common handler.
    cdsPrograma->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("PROGRAMAS"), QStringLiteral("CODI_PROGRAMA")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };

    dbedtTipo = componente<QLineEdit>(this, "dbedtTipo");
    dbedtTipo->setMaximumWidth(60);
    btnPesqTipo = botao<QToolButton>(this, "btnPesqTipo", QStringLiteral("..."));
    spbtnCriaTipo = botao<QToolButton>(this, "spbtnCriaTipo", QStringLiteral("+"));
    edtNomeTipo = Territorio::campoNome(this, "edtNomeTipo", QStringLiteral("Nome do tipo"));
    DBMemo1 = componente<QPlainTextEdit>(this, "DBMemo1");
    DBMemo1->setMaximumHeight(70);
    grpMedicamentos = new QGroupBox(QStringLiteral(" Medicamentos "), this);
    edtCodMedic = componente<QLineEdit>(this, "edtCodMedic");
    edtCodMedic->setAccessibleName(QStringLiteral("Código do medicamento"));
    edtCodMedic->setMaximumWidth(80);
    btnPesqMed = botao<QToolButton>(this, "btnPesqMed", QStringLiteral("..."));
    spbtnCriaMedic = botao<QToolButton>(this, "spbtnCriaMedic", QStringLiteral("+"));
    edtNomeMedic = Territorio::campoNome(this, "edtNomeMedic", QStringLiteral("Nome do medicamento"));
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    BtnMenos = botao<QPushButton>(this, "BtnMenos", QStringLiteral("Item &-"));
    // Without focus of their own these buttons leave the cursor in the edit when clicked, so a
    // click does not count as leaving the field, and Tab goes past them.
    for (QToolButton* b : {btnPesqTipo, spbtnCriaTipo, btnPesqMed, spbtnCriaMedic}) b->setFocusPolicy(Qt::NoFocus);
    TDataSetModel* m1 = nullptr;
    TDataSetModel* m2 = nullptr;
    dbgrdMedicamentos = Territorio::grade(this, "dbgrdMedicamentos", cdsMedProg, m1, {QStringLiteral("MEDIC"), QStringLiteral("NOMEABR")},
                                          {QStringLiteral("Código"), QStringLiteral("Medicamento")});
    dbgrdPacientes = Territorio::grade(this, "dbgrdPacientes", cdsPacientes, m2,
                                       {QStringLiteral("CODI_PACIENTE"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("NASC_PACIENTES")},
                                       {QStringLiteral("Código"), QStringLiteral("Nome do Paciente"), QStringLiteral("Dt.Nasc.")});

    lblCodigo->setText(QStringLiteral("Codigo:"));
    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(dbedtTipo);
    linhaTipo->addWidget(btnPesqTipo);
    linhaTipo->addWidget(spbtnCriaTipo);
    linhaTipo->addWidget(edtNomeTipo);
    // Rows 2 and 3 of the grid made by the base class; another field added here needs a row of its
    // own.
    gradeCampos->addWidget(rotulo(QStringLiteral("Tipo:"), dbedtTipo, this, QStringLiteral("lblTipo")), 2, 0);
    gradeCampos->addLayout(linhaTipo, 2, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Observ.:"), DBMemo1, this, QStringLiteral("lblObs")), 3, 0);
    gradeCampos->addWidget(DBMemo1, 3, 1);
    auto* gm = new QVBoxLayout(grpMedicamentos);
    auto* linhaMed = new QHBoxLayout;
    linhaMed->addWidget(edtCodMedic);
    linhaMed->addWidget(btnPesqMed);
    linhaMed->addWidget(spbtnCriaMedic);
    linhaMed->addWidget(edtNomeMedic);
    linhaMed->addWidget(btnMais);
    linhaMed->addWidget(BtnMenos);
    gm->addLayout(linhaMed);
    gm->addWidget(dbgrdMedicamentos);
    auto* grpPacientes = new QGroupBox(QStringLiteral(" Pacientes "), this);
    auto* gp = new QVBoxLayout(grpPacientes);
    gp->addWidget(dbgrdPacientes);
    auto* listas = new QHBoxLayout;
    listas->addWidget(grpMedicamentos);
    listas->addWidget(grpPacientes);
    // The cast is not checked at run time, so the base form's outer layout must be a QVBoxLayout.
    // The lists go in at position 1 with stretch 1, so they take up extra height when the window
    // grows.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, listas, 1);

    DataBinding::bindEdit(dbedtTipo, cdsPrograma, QStringLiteral("TIPO_PROGRAMA"));
    DataBinding::bindMemo(DBMemo1, cdsPrograma, QStringLiteral("OBS"));
    // Only these three widgets get the filter here, and eventFilter tells them apart by pointer. A
    // new field that needs F2, F3 or an exit step must be added in both places.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtTipo, edtCodMedic, DBMemo1}) w->installEventFilter(this);
    connect(btnPesqTipo, &QToolButton::clicked, this, &TfrmProgramaCad::btnPesqTipoClick);
    connect(spbtnCriaTipo, &QToolButton::clicked, this, &TfrmProgramaCad::spbtnCriaTipoClick);
    connect(btnPesqMed, &QToolButton::clicked, this, &TfrmProgramaCad::btnPesqMedClick);
    connect(spbtnCriaMedic, &QToolButton::clicked, this, &TfrmProgramaCad::spbtnCriaMedicClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmProgramaCad::btnMaisClick);
    connect(BtnMenos, &QPushButton::clicked, this, &TfrmProgramaCad::BtnMenosClick);
}

// Turns keys and focus changes of the fields into calls of the handlers below. Returning true
// swallows a key; whatever is not swallowed, focus events included, goes on to the base class.
bool TfrmProgramaCad::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == dbedtTipo || watched == edtCodMedic) {
            // F2 clicks the search button and F3 the create button of the field that has the
            // cursor, so keyboard and mouse share one path.
            if (k->key() == Qt::Key_F2) {
                (watched == dbedtTipo ? btnPesqTipo : btnPesqMed)->click();
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                (watched == dbedtTipo ? spbtnCriaTipo : spbtnCriaMedic)->click();
                return true;
            }
        } else if (watched == DBMemo1 && dmConexao && dmConexao->LetraMaiuscula == 1) {
            // DBMemo1KeyPress: only a to z become capitals.
            const QString t = k->text();
            // Keys without text, such as the arrows, give an empty string and fail the size test.
            // An accented letter such as "ç" lies outside a to z and is left to the memo as typed.
            if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
                // The capital is put in by hand at the cursor, in place of any selection. The true
                // that follows keeps the memo from adding the small letter as well.
                DBMemo1->insertPlainText(t.toUpper());
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // Focus events are not swallowed: the name beside the code is refreshed and the base class
        // still gets its turn.
        if (watched == dbedtTipo) dbedtTipoExit();
        if (watched == edtCodMedic) edtCodMedicExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void TfrmProgramaCad::IniciaRegistro()
{
    // With no open dataset there is nothing to insert into, and the call ends quietly.
    if (!cdsPrograma->Active()) return;
    cdsPrograma->Insert();
    // The code is only a proposal, as nothing reserves it: another workstation can save the same
    // one first. Aplica deals with that case.
    cdsPrograma->SetValue(QStringLiteral("CODI_PROGRAMA"),
                          TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("PROGRAMAS"), QStringLiteral("CODI_PROGRAMA")));
    cdsPrograma->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario : QString());
    cdsPrograma->SetValue(QStringLiteral("ALERTA"), QStringLiteral("N"));
    // Has to come after the code is set, since the lists are opened with the code found in the
    // record.
    AposMover();
    FocaControle(dbedtNome);
}

// After every move: the type's name and both lists of the program shown.
void TfrmProgramaCad::AposMover()
{
    // The type's name is refreshed before the early return below, so it follows the record even
    // when the lists stay as they are.
    dbedtTipoExit();
    const QString cod = cdsPrograma->Active() ? cdsPrograma->FieldByName(QStringLiteral("CODI_PROGRAMA"))->AsString() : QString();
    // With no record or no code the lists are still opened, with -1 as the program. Code "12"
    // opens both with 12.
    const qint64 programa = cod.isEmpty() ? -1 : cod.toLongLong();
    // Reopening would throw away medicines added or removed but not yet saved. The return also
    // leaves the patient list alone.
    if (cdsMedProg->ChangeCount() > 0 && cdsMedProg->Active()) return;   // a list being edited stays
    for (TClientDataSet* ds : {cdsMedProg, cdsPacientes}) {
        // A new parameter value takes effect only when the select runs again, hence close, set,
        // open in this order.
        ds->Close();
        ds->SetParam(QStringLiteral("PROGRAMA"), programa);
        ds->Open();
    }
}

// Reads the type from the dataset and not from the edit, so it also serves after a move or a
// search, when nobody has left the field. A blank type clears the name without a lookup.
void TfrmProgramaCad::dbedtTipoExit()
{
    const QString tipo = cdsPrograma->Active() ? cdsPrograma->FieldByName(QStringLiteral("TIPO_PROGRAMA"))->AsString() : QString();
    edtNomeTipo->setText(tipo.trimmed().isEmpty() ? QString()
                                                  : TFuncaoConfig::NomeTabNome(QStringLiteral("TIPO_PROGRAMA"), tipo, QString()));
}

void TfrmProgramaCad::btnPesqTipoClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Tipo de Programa"), QStringLiteral("E"), 300);
    // TAB_NOME holds names of several kinds; the join on TAB_TIPO keeps those of kind
    // TIPO_PROGRAMA, and only active ones. The column names Cod and Nome must match those given to
    // AdicionaColuna.
    const QString codigo = p->Pesquisa(
        QStringLiteral("Nome do Tipo de Programa"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select n.Cod, n.Nome from TAB_NOME n join TAB_TIPO t on t.COD = n.TAB_TIPO_COD "
                       "where n.ATIVO = 'S' and upper(t.NOME) = 'TIPO_PROGRAMA' order by n.Nome"),
        false);
    // An empty code means nothing was chosen, and the record is not even put into edit state.
    if (codigo.isEmpty()) return;
    // A record already being inserted or edited stays in that state; Edit is called only when
    // neither is under way.
    if (!TFuncaoGeral::EmEdicao(cdsPrograma)) cdsPrograma->Edit();
    cdsPrograma->SetValue(QStringLiteral("TIPO_PROGRAMA"), codigo.toLongLong());
    // Setting the value in code moves no focus, so the exit step that shows the name is called by
    // hand.
    dbedtTipoExit();
    FocaControle(DBMemo1);
}

// The same kind name, TIPO_PROGRAMA, is used by the search and by the name lookup, so a type
// created here belongs to the list they read. The three must stay alike.
void TfrmProgramaCad::spbtnCriaTipoClick() { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("TIPO_PROGRAMA"), false); }

// The typed code travels as a parameter, not as part of the statement. The name left in the edit
// is also the test btnMaisClick uses: empty means no medicine.
void TfrmProgramaCad::edtCodMedicExit()
{
    edtNomeMedic->setText(Territorio::NomePorCodigo(QStringLiteral("select NOMEABR from MEDIC where COD = ?"), edtCodMedic->text()));
}

void TfrmProgramaCad::btnPesqMedClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Medicamento"), QStringLiteral("E"), 300);
    const QString codigo = p->Pesquisa(QStringLiteral("Medicamento"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                       QStringLiteral("Select Cod, nomeabr as Nome from Medic order by nomeabr"), false);
    if (codigo.isEmpty()) return;
    edtCodMedic->setText(codigo);
    // Filling the edit in code raises no exit event, so the name is looked up here before the
    // cursor goes to the add button.
    edtCodMedicExit();
    FocaControle(btnMais);
}

void TfrmProgramaCad::spbtnCriaMedicClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), 0, 0, 0); }

void TfrmProgramaCad::btnMaisClick()
{
    if (SomenteLeitura) return;
    // Looks the name up once more, so that it belongs to the code now in the edit, even when the
    // button is triggered while the cursor is still there.
    edtCodMedicExit();
    if (edtNomeMedic->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não selecionado"), edtCodMedic);
        return;
    }
    // Comparing as a number makes "007" and "7" the same medicine in the duplicate test below.
    const qint64 medic = edtCodMedic->text().trimmed().toLongLong();
    // A medicine may stand only once in a program's list; a repeated one is refused with a message
    // and the typed code stays for correction.
    if (Territorio::ListaContem(cdsMedProg, QStringLiteral("MEDIC"), medic)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento já inserido"), edtCodMedic);
        return;
    }
    cdsMedProg->Append();
    cdsMedProg->SetValue(QStringLiteral("MEDIC"), medic);
    // The name is stored in the row just for the grid; the update handler set in the constructor
    // keeps it from being written.
    cdsMedProg->SetValue(QStringLiteral("NOMEABR"), edtNomeMedic->text());
    // Ties the row to the program's present code. If that code changes during the save, Aplica
    // rewrites this field in the list.
    cdsMedProg->SetValue(QStringLiteral("PROGRAMAS"), cdsPrograma->FieldByName(QStringLiteral("CODI_PROGRAMA"))->Value());
    // Post ends the edit of the row in memory only; the database sees it when Aplica runs.
    cdsMedProg->Post();
    // Both fields are emptied and the cursor returns to the code, ready for the next medicine.
    edtCodMedic->clear();
    edtNomeMedic->clear();
    FocaControle(edtCodMedic);
}

void TfrmProgramaCad::BtnMenosClick()
{
    if (SomenteLeitura || cdsMedProg->IsEmpty()) return;
    // A true here means the user backed out of the deletion, so the row stays.
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Removes the current row from the list in memory; as with an added one, the table changes
    // only at the save.
    cdsMedProg->Delete();
}

bool TfrmProgramaCad::ValidaGravacao()
{
    // The name is trimmed for the test, so one made of blanks alone counts as missing.
    if (cdsPrograma->FieldByName(QStringLiteral("NOME_PROGRAMA"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite o nome do programa"), dbedtNome);
        return false;
    }
    return true;
}

// The program and its medicines in one transaction; a code another
// workstation took meanwhile gives way to the next free one, and the
// medicines follow it.
bool TfrmProgramaCad::Aplica()
{
    try {
        // m_conflitoChave links the two halves of the save: the reconcile handler raises it while
        // ApplyUpdates runs, and the helper reads it to tell a taken code from other failures. If
        // code 12 was taken and 13 is the next free one, the program is saved as 13.
        const bool ok = AplicaComChaveLivre(
            cdsPrograma, QStringLiteral("CODI_PROGRAMA"), m_conflitoChave,
            [this] { return TClientDataSet::ApplyUpdates({cdsPrograma, cdsMedProg}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("PROGRAMAS"), QStringLiteral("CODI_PROGRAMA"))); },
            [this](const QVariant&, const QVariant& nova) {
                // Without this the medicines would still carry the old code, which by then belongs
                // to another workstation's program. The old key is not needed, as the list holds
                // rows of one program only.
                return Territorio::TrocaChaveLista(cdsMedProg, QStringLiteral("PROGRAMAS"), nova);
            });
        return ok;
    } catch (const DbError&) {
        // A database error becomes a plain false for the caller; other kinds of exception pass
        // through.
        return false;
    }
}

// Each entry gives a table, the column in it that holds the program's code, and the message for
// the user. A new table that refers to programs needs an entry here. The medicine list is itself a
// guard, so a program's medicines have to be removed and saved before the program can go.
QString TfrmProgramaCad::MotivoBloqueio(const QString& codigo)
{
    return PrimeiraGuarda(
        {{"PACIENTESXPROGRAMAS", "CODI_PROGRAMA", "Este Programa consta em Programa do Paciente, não pode ser excluido"},
         {"AUTORR", "CODPRO", "Este Programa consta em Autorização de Retirada, não pode ser excluido"},
         {"DISTRIB", "CODPRO", "Este Programa consta em Distribuição de Medicamentos, não pode ser excluido"},
         {"DISTRIBMAT", "CODPRO", "Este Programa consta em Distribuição de Materiais, não pode ser excluido"},
         {"MEDPROGRAMAS", "PROGRAMAS", "Este Programa consta em Medicamentos do Programa, não pode ser excluido"}},
        codigo.toLongLong());
}

QString TfrmProgramaCad::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Programa"), QStringLiteral("E"), 300);
    // Returns the chosen code as text. The aliases Cod and Nome in the select must match the
    // columns declared above it.
    return p->Pesquisa(QStringLiteral("Programa"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Codi_programa as Cod, Nome_programa as Nome from Programas order by Nome_programa"),
                       false);
}
