/*
 * Extends the shared address form TfrmCadEndereco into the form for streets, adding a street-type
 * field with its search button and name. The constructor gives the base's dataset its query, its
 * update hooks and the type binding, and the overrides supply what is specific to streets:
 * starting, checking, saving, deleting, searching and refreshing a record. IniciaRegistro shows a
 * preview of the next code, and Aplica replaces it with a number really taken from the generator.
 * The reconcile handler and Aplica work together through m_conflitoChave, which lets a code
 * already taken be replaced and the save tried again.
 */
#include "ULogradouro.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmLogradouro);

TfrmLogradouro::TfrmLogradouro(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsLograd"), QStringLiteral("CODI_RUAS"), QStringLiteral("NOME_RUAS"))
{
    setObjectName(QStringLiteral("frmLogradouro"));
    setWindowTitle(QStringLiteral("Cadastro de Logradouros"));
    // A second name for the base's dataset, not another one, so what the base does to cdsCadastro
    // shows up here too.
    cdsLograd = cdsCadastro;
    // The left join keeps streets that have no type, or an unknown one, in the list; an inner join
    // would drop them.
    cdsLograd->CommandText = QStringLiteral(
        "select r.*, t.NOME as NOME_TIPO from RUAS r left join RUAS_TIPOS t on t.CODIGO = r.COD_TIPO order by r.CODI_RUAS");
    dbedtNome->setMaxLength(50);
    dbedtTipo = componente<QLineEdit>(this, "dbedtTipo");
    dbedtTipo->setMaxLength(3);
    dbedtTipo->setMaximumWidth(50);
    spbtnPesqMun = botao<QToolButton>(this, "spbtnPesqMun", QStringLiteral("..."));
    // Without focus of its own, the button can be clicked while the cursor stays in the type
    // field, so the click does not count as leaving it.
    spbtnPesqMun->setFocusPolicy(Qt::NoFocus);
    edtNomeTipo = componente<QLineEdit>(this, "edtNomeTipo");
    edtNomeTipo->setReadOnly(true);
    edtNomeTipo->setFocusPolicy(Qt::NoFocus);
    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(dbedtTipo);
    linhaTipo->addWidget(spbtnPesqMun);
    linhaTipo->addWidget(edtNomeTipo);
    gradeCampos->addWidget(rotulo(QStringLiteral("Tipo:"), dbedtTipo, this, QStringLiteral("lblTipo")), 2, 0);
    gradeCampos->addLayout(linhaTipo, 2, 1);
    // The type field is created after the base's widgets, so it has to be put between the name and
    // the save button by hand.
    setTabOrder(dbedtNome, dbedtTipo);
    setTabOrder(dbedtTipo, btnGravar);
    DataBinding::bindEdit(dbedtTipo, cdsLograd, QStringLiteral("COD_TIPO"));
    dbedtTipo->installEventFilter(this);
    dbedtNome->installEventFilter(this);
    connect(spbtnPesqMun, &QToolButton::clicked, this, &TfrmLogradouro::spbtnPesqMunClick);
    // The type's name is read with the row and never written back.
    const auto antes = cdsLograd->BeforeUpdateRecord;
    // The base's hook is captured before it is replaced and runs first, which keeps its settings
    // for the key and the other columns. It is called without a test, so the base constructor must
    // have set one. NOME_TIPO is switched off afterwards so that nothing in the base's hook can
    // switch it on again.
    cdsLograd->BeforeUpdateRecord = [antes](TClientDataSet& ds, DbTransaction& t, const TDeltaRecord& d, bool& a) {
        antes(ds, t, d, a);
        ds.FieldByName(QStringLiteral("NOME_TIPO"))->InUpdate = false;
    };
    // A collision on RUAS.CODI_RUAS is only noted, without a message, because Aplica can cure it
    // with another number. Other errors go to the common error handling.
    cdsLograd->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("RUAS"), QStringLiteral("CODI_RUAS")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
}

bool TfrmLogradouro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtTipo) {
        // The result is not true here, so the field still receives its own focus event after the
        // type name has been refreshed.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) dbedtTipoExit();
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            // F2 goes through the button's click, so key and mouse take the same path; returning
            // true keeps the key from the edit field.
            spbtnPesqMun->click();
            return true;
        }
    } else if (watched == dbedtNome && event->type() == QEvent::KeyPress) {
        // dbedtNomeKeyDown: Enter moves on to the type.
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            dbedtTipo->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// The working record shows the code the generator would give next; the
// generator moves only when the street is saved.
void TfrmLogradouro::IniciaRegistro()
{
    if (!cdsLograd->Active()) return;
    cdsLograd->Insert();
    cdsLograd->SetValue(QStringLiteral("CODI_RUAS"), TFuncaoGeral::ValorGenerator(QStringLiteral("RUAS"), false));
    // The type name is not bound to the dataset, so inserting a row does not empty it; without
    // this the previous street's type would stay on screen.
    edtNomeTipo->clear();
    FocaControle(dbedtNome);
}

bool TfrmLogradouro::ValidaGravacao()
{
    const QString nome = cdsLograd->FieldByName(QStringLiteral("NOME_RUAS"))->AsString();
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Logradouro deve ser informado"), dbedtNome);
        return false;
    }
    // The dataset's state is passed along with the name, so the check can tell an insertion from
    // the change of a street already stored.
    if (TFuncaoGeral::DuplicadoNaInclusao(cdsLograd->State(), QStringLiteral("RUAS"), QStringLiteral("NOME_RUAS"), nome)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Logradouro já cadastrado"), dbedtNome);
        return false;
    }
    // The change stamp is set last, after both checks, so a refused record is not touched.
    cdsLograd->SetValue(QStringLiteral("DTALT"), TFuncaoGeral::DataHoraServidor());
    return true;
}

bool TfrmLogradouro::Aplica()
{
    // Read before anything is edited, because the answer decides two later things: whether the
    // code may be replaced and whether the user is told about it. A street already stored keeps
    // its code throughout.
    const bool novo = cdsLograd->ChangeCount() > 0 && cdsLograd->UpdateStatus() == TUpdateStatus::usInserted;
    // The code the user saw while typing, kept for comparison with the one finally saved.
    const qint64 provisorio = cdsLograd->FieldByName(QStringLiteral("CODI_RUAS"))->AsLargeInt();
    if (novo) {
        cdsLograd->Edit();
        cdsLograd->SetValue(QStringLiteral("CODI_RUAS"), TFuncaoGeral::ValorGenerator(QStringLiteral("RUAS"), true));
        cdsLograd->Post();
    }
    // A code another workstation saved meanwhile: the next generator value.
    bool gravou = false;
    // Each collision takes a further generator value, up to ten attempts. If the form showed 57
    // and other workstations have saved 57 and 58, the first attempt may use 58, collide, and the
    // second goes through with 59. Numbers used up by failed attempts are not given back.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        // Cleared for each attempt; a flag left from the one before would make a different error
        // look like a key collision and start another round.
        m_conflitoChave = false;
        try {
            // ApplyUpdates returns the number of errors, so zero means the row was written.
            if (cdsLograd->ApplyUpdates(0) == 0) {
                gravou = true;
                break;
            }
        } catch (const DbError&) {
            return false;
        }
        // Only a new street with a taken code is worth another attempt. For an existing street, or
        // for another kind of error, a new number would not help.
        if (!novo || !m_conflitoChave) return false;
        cdsLograd->Edit();
        cdsLograd->SetValue(QStringLiteral("CODI_RUAS"), TFuncaoGeral::ValorGenerator(QStringLiteral("RUAS"), true));
        cdsLograd->Post();
    }
    if (!gravou) return false;
    const qint64 real = cdsLograd->FieldByName(QStringLiteral("CODI_RUAS"))->AsLargeInt();
    // The message appears only when the number differs from the one shown: preview 57 saved as 57
    // stays silent, saved as 59 it is announced.
    if (novo && real != provisorio)
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                         QStringLiteral("Logradouro foi cadastrado com o código ") + QString::number(real) + QLatin1Char('.'),
                         mbOK);
    return true;
}

QString TfrmLogradouro::MotivoBloqueio(const QString& codigo)
{
// The same text serves each table in the list; the macro is undefined below so that the name does
// not leak into the rest of the file.
#define EM_USO "Este Logradouro está em uso em outra tabela. Não será excluído"
    // FAMILIA.RUA guards too: a family's street deleted would leave it pointing nowhere.
    return PrimeiraGuarda(
        {{"PACIENTES", "CODI_RUAS", EM_USO}, {"POCO", "RUA", EM_USO}, {"DOMICILIO", "COD_RUA", EM_USO},
         {"AS_FAMILIA", "RUA_COD", EM_USO}, {"CENTRALLOCAL", "LOGRAD", EM_USO}, {"PAC_GRUPO", "RUA_COD", EM_USO},
         {"UPS", "LOGRAD", EM_USO}, {"CONVENIOS", "RUA", EM_USO}, {"ESTAB", "LOGRAD", EM_USO},
         {"FORNECEDORES", "LOGRADOURO_FORNECEDORES", EM_USO}, {"LOCAL_EXAME", "ENDERECO", EM_USO},
         {"FAMILIA", "RUA", EM_USO}},
        codigo.toLongLong());
#undef EM_USO
}

QString TfrmLogradouro::PesquisaCodigo()
{
    // The search leaves its result in the form that PesqGenerica() returns, so the key is read
    // straight after, before another search can replace it.
    TPesq_Monta::PesquisaLogradouro();
    return PesqGenerica()->ChaveRetorno;
}

void TfrmLogradouro::AposMover()
{
    // The name is looked up from the current COD_TIPO instead of being taken from NOME_TIPO, since
    // the joined column keeps the name read with the row and does not follow a newly entered code.
    // A closed dataset or a blank type empties the field.
    const QString tipo = cdsLograd->Active() ? cdsLograd->FieldByName(QStringLiteral("COD_TIPO"))->AsString() : QString();
    edtNomeTipo->setText(tipo.trimmed().isEmpty()
                             ? QString()
                             : dmConexao->SQLConexao.selectValue(QStringLiteral("select NOME from RUAS_TIPOS where CODIGO = ?"),
                                                                 {tipo}).toString());
}

void TfrmLogradouro::dbedtTipoExit() { AposMover(); }

void TfrmLogradouro::spbtnPesqMunClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("D"), 50);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Tipo de Rua"), QStringLiteral("E"), 150);
    const QString codigo = p->Pesquisa(QStringLiteral("Tipo Ruas"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                       QStringLiteral("select Codigo, Nome from RUAS_TIPOS order by Nome"), false);
    // An empty key means nothing was chosen: the record stays as it was and the cursor returns to
    // the type field.
    if (codigo.isEmpty()) {
        FocaControle(dbedtTipo);
        return;
    }
    // A street being viewed has to enter edit mode before a value is set; one already being
    // inserted or edited stays in its state.
    if (!TFuncaoGeral::EmEdicao(cdsLograd)) cdsLograd->Edit();
    cdsLograd->SetValue(QStringLiteral("COD_TIPO"), codigo);
    // Setting the value from code does not leave the field, so dbedtTipoExit does not run and the
    // name must be refreshed here.
    AposMover();
    FocaControle(btnGravar);
}
