// Full patient register: the checks, the save of the patient with its child
// lists and the pregnancy date in one transaction, the hand-back to a
// calling window and the guarded deletion.
#include "UPaciente.h"
#include "UPacienteComum.h"
#include "UPacienteExclusao.h"

#include "Abort.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULogar.h"

#include "UPaciente_Retorno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The child lists the save writes after the patient: table of the audit, the
// field that names each row in its audit key, the field holding the patient.
struct TListaFilha {
    // A pointer to member instead of a dataset pointer lets this one constant table serve every
    // window; the code reaches the list with this->*l.ds.
    TClientDataSet* TfrmPaciente::*ds;
    const char* tabela;
    const char* campoChave;
    const char* campoPaciente;
};

// trocaCodigo and gravaPaciente both loop over this table, so a list entered here gets the code
// change, the audit and the save together. A list left out would get none of them.
const TListaFilha kListas[] = {
    {&TfrmPaciente::cdsProgramas, "PacientesXProgramas", "CODI_PROGRAMA", "CODI_PACIENTE"},
    {&TfrmPaciente::cdsPacMed, "PacMed", "CODMED", "CODPA"},
    {&TfrmPaciente::cdsConvenios, "PACIENTE_CONVENIO", "CONVENIO_COD", "PACIENTE_COD"},
    {&TfrmPaciente::cdsGrupos, "PACIENTE_GRUPO", "COD_GRUPO", "COD_PACIENTE"},
    {&TfrmPaciente::cdsPenas, "PACIENTES_PENAS", "PACIENTE_COD", "PACIENTE_COD"},
};

// Child tables the deletion removes with the patient.
const std::pair<const char*, const char*> kFilhasExcluidas[] = {
    {"pacientesxprogramas", "codi_paciente"}, {"pacxale", "pac"}, {"pacxdoe", "pac"},
    {"pacmed", "codpa"}, {"pacientes_penas", "paciente_cod"}, {"paciente_convenio", "paciente_cod"},
    {"paciente_grupo", "cod_paciente"},
};

// Why the database kept the patient, in words the user reads.
QString MotivoRecusaExclusao(DbConnection* conexao, const DbError& e)
{
    // An error other than a foreign key violation has no table to name, so the database's own text
    // is shown.
    if (!e.isForeignKeyViolation()) return QStringLiteral("Não foi possível excluir o paciente: ") + e.message();
    QString tabela;
    // The lookup is a courtesy: if it fails too, tabela stays empty and the user still gets the
    // general sentence.
    try {
        // In Firebird a foreign key belongs to the table that holds the referring rows, so its
        // constraint name leads to the table where the patient is still in use. trim removes the
        // blanks that pad system names.
        tabela = conexao
                     ->selectValue(QStringLiteral("select trim(rdb$relation_name) from rdb$relation_constraints "
                                                  "where rdb$constraint_name = ?"),
                                   {e.constraintName})
                     .toString();
    } catch (const DbError&) {
    }
    // With tabela = AGENDA the text ends in "outra tabela (AGENDA)."; with tabela empty it ends in
    // "outra tabela.".
    return QStringLiteral("Não foi possível excluir o paciente: existem registros dele em outra tabela")
        + (tabela.isEmpty() ? QString() : QStringLiteral(" (") + tabela + QLatin1Char(')')) + QLatin1Char('.');
}

} // namespace

// Written where LogarDataSet would write them: queued while the save's audit
// is held back.
void AuditaListaPaciente(TClientDataSet* ds, const QString& tabela, const QString& campo, const QString& chave)
{
    // Settles a row still being edited, so that it counts among the changes looked at below.
    ds->CheckBrowseMode();
    // Without pending changes nothing is logged and the cursor does not move.
    if (ds->ChangeCount() == 0) return;
    // Deleted rows can no longer be reached by walking the list itself, so insertions and
    // deletions are read from a copy of its delta.
    TCopiaDelta copia;
    copia.CopiaDe(*ds);
    for (copia.First(); !copia.Eof(); copia.Next()) {
        // The audit key joins the row's own code to the patient's key: group 7 of patient 345
        // gives "7 - [345 - name]".
        const QString k = copia.FieldByName(campo)->AsString() + QStringLiteral(" - ") + chave;
        // Modified rows are passed over here and logged from the live dataset in the second loop,
        // so each change is logged once.
        if (copia.Situacao() == TUpdateStatus::usInserted) LogarInclusao(k, tabela, &copia);
        else if (copia.Situacao() == TUpdateStatus::usDeleted) LogarExclusao(k, tabela, &copia);
    }
    // The second loop moves the cursor of the list the user is looking at, so its place is kept
    // and restored afterwards.
    const int posicao = ds->RecNo();
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->UpdateStatus() == TUpdateStatus::usModified)
            LogarAlteracao(ds->FieldByName(campo)->AsString() + QStringLiteral(" - ") + chave, tabela, ds);
    // An empty list has no position above 0 and nothing to go back to.
    if (posicao > 0) ds->SetRecNo(posicao);
}

// ---------------------------------------------------------------- checks

bool TfrmPaciente::ValidaCampos(const QString& Codigo)
{
    // The result is true, so "return falha(...)" makes ValidaCampos answer true when something is
    // wrong. Callers must read true as "do not save".
    auto falha = [this](const QString& mensagem, QWidget* controle, QWidget* aba) {
        // Check 5 passes an empty text because its own question has already told the user what is
        // at stake.
        if (!mensagem.isEmpty()) TFuncaoGeral::Mensagem(mensagem);
        // The page comes forward before the focus is asked for, so that the control is visible
        // when it receives it. A null page means the control needs no page change.
        if (aba) pgcPaciente->setCurrentWidget(aba);
        FocaControleNaAba(controle, aba);
        return true;
    };
    auto texto = [this](const char* c) { return cdsPaciente->FieldByName(QLatin1String(c))->AsString(); };
    // Null and text made only of blanks both count as empty, so a name of three spaces is refused
    // like a missing one.
    auto vazio = [this](const char* c) { return cdsPaciente->FieldByName(QLatin1String(c))->IsNull()
                                                    || cdsPaciente->FieldByName(QLatin1String(c))->AsString().trimmed().isEmpty(); };
    // 1.
    if (Codigo.trimmed().isEmpty()) return falha(QStringLiteral("Codigo do Paciente em Branco!"), dbedtCodigo, nullptr);
    // 2.
    if (vazio("NOME_PACIENTES")) return falha(QStringLiteral("Nome do paciente deve ser informado!"), dbedtNome, nullptr);
    // 3.
    if (vazio("NMAE_PACIENTES"))
        return falha(QStringLiteral("Nome da mãe do paciente deve ser informado!"), dbedtMae, tsCadastrais);
    // 4.
    const QDate nasc = cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    // Midnight of the birth date is compared with the server's clock: a child born today passes, a
    // date of tomorrow is refused, and a wrong clock on the workstation makes no difference.
    if (!nasc.isValid() || QDateTime(nasc, QTime(0, 0)) > TFuncaoGeral::DataHoraServidor())
        return falha(QStringLiteral("Data de nascimento do paciente inválida!"), dbedtNasc, tsCadastrais);
    // 5.
    if (TFuncaoGeral::Idade(nasc) > 100
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação de idade"),
                            QStringLiteral("A idade do paciente, de acordo com a data de nascimento informada, "
                                           "ultrapassa 100 anos.\r\n\r\nDeseja prosseguir e salvar o paciente com "
                                           "esta data de nascimento?"),
                            mbYes | mbNo)
            == mbNo)
        return falha(QString(), dbedtNasc, tsCadastrais);
    // 6.
    if (vazio("RACA")) return falha(QStringLiteral("Raça do paciente DEVE ser informada."), cbRaca, tsCadastrais);
    // 7.
    if (RacaIndigena(cbRaca->currentText()) && vazio("COD_ETNIA"))
        return falha(QStringLiteral("Etnia é obrigatória para a raça indígena."), cbEtnia, tsCadastrais);
    // 8.
    if (texto("DOADOR") == QLatin1String("S")) {
        // A donor needs the date of the last donation. The other branch does not refuse anything:
        // it removes a date left over from a patient who is not marked as donor.
        if (vazio("DTDOADOR"))
            return falha(QStringLiteral("Campo data da ultima doação em branco!"), dbedtDtDoador, tsCadastrais);
    } else if (!vazio("DTDOADOR")) {
        // The checks can therefore change the record, which has to be in edit state before the
        // field is cleared.
        editaPaciente();
        cdsPaciente->FieldByName(QStringLiteral("DTDOADOR"))->Clear();
    }
    // 9.
    if (vazio("SEXO_PACIENTES"))
        return falha(QStringLiteral("Sexo do paciente deve ser informado!"), dbcbSexo, tsCadastrais);
    // 10.
    if (vazio("MATRIC")
        && TFuncaoConfig::LeConfigAux(QStringLiteral("Prontuario_Obrigat"), QStringLiteral("F")) == QLatin1String("S"))
        return falha(QStringLiteral("Número do Prontuário é obrigatório"), dbedtMatric, tsCadastrais);
    // 11.
    if (texto("FALECIDO") == QLatin1String("S") && vazio("DTFALECIDO"))
        return falha(QStringLiteral("Campo data do falecimento em branco!"), dbedtDtFalecido, tsCadastrais);
    // 12.
    const QString pis = texto("PIS").trimmed();
    // PIS is optional: an empty one passes, and only a filled one has to be valid.
    if (!pis.isEmpty() && !TFuncaoGeral::ValidaPIS(pis))
        return falha(QStringLiteral("PIS inválido!"), dbedtPIS, tsDocumentos);
    // 13.
    if (!TFuncaoConfig::ValidaCPF(dbedtCPF, CPFObrigatorio == QLatin1String("S"), false))
        return falha(QStringLiteral("CPF inválido!"), dbedtCPF, tsDocumentos);
    // 14.
    QString outro;
    // The patient's own code goes along with the CPF, and outro brings back whom the message names
    // as the holder.
    if (CPFDuplicado(texto("CPF"), Codigo.toLongLong(), outro))
        return falha(QStringLiteral("CPF já existente para ") + outro, dbedtCPF, tsDocumentos);
    // 15.
    if (RGObrigatorio == QLatin1String("S")
        && (vazio("RGID_PACIENTES") || vazio("RGID_UEFE") || vazio("RGID_DATAEMISSAO") || vazio("RGID_ORGAOEMISSOR")))
        return falha(QStringLiteral("Campos referentes a identidade (número, UF emissor, data de emissão e orgão "
                                    "emissor)\r\ndevem ser preenchidos"),
                     dbedtRG, tsDocumentos);
    // 16.
    if (TituloObrigatorio == QLatin1String("S") && vazio("TITULO_NUMERO"))
        return falha(QStringLiteral("Título de Eleitor DEVE ser informado."), dbedtTitulo, tsDocumentos);
    // 17. to 21. The address of a patient in a registered domicile is kept there.
    if (pnlEndereco->isEnabled()) {
        if (vazio("UF")) return falha(QStringLiteral("Estado deve ser informado!"), dbcbUF, tsEndereco);
        if (vazio("CODI_CIDADES")) return falha(QStringLiteral("Município deve ser informado!"), dbedtCidade, tsEndereco);
        if (vazio("CODI_BAIRROS")) return falha(QStringLiteral("Bairro deve ser informado!"), dbedtBairro, tsEndereco);
        if (vazio("CODI_RUAS")) return falha(QStringLiteral("Logradouro deve ser informado!"), dbedtRua, tsEndereco);
        // A house number of 0 counts as not informed, even with blanks around it.
        if (vazio("NUME_PACIENTES") || texto("NUME_PACIENTES").trimmed() == QLatin1String("0"))
            return falha(QStringLiteral("Número deve ser informado!"), dbedtNumero, tsEndereco);
    }
    // 22.
    if (!edtCodFamilia->text().trimmed().isEmpty() && edtCodParentesco->text().trimmed().isEmpty())
        return falha(QStringLiteral("Parentesco deve ser informado!"), edtCodParentesco, tsFamilia);
    // 23.
    if (FoneObrigatorio == QLatin1String("S") && vazio("FONE_PACIENTES") && vazio("FONE2"))
        return falha(QStringLiteral("Digite um número de telefone"), dbedtFone, tsContatos);
    // Reaching this point means no check failed; false lets SalvaPendencias go on.
    return false;
}

// A saved patient renamed by a user without the right goes back to his name.
bool TfrmPaciente::podeRenomear()
{
    // A new patient has no stored name to protect. Both tests are needed: dsInsert covers the row
    // while it is typed, usInserted the same row once posted but not yet written to the database.
    if (cdsPaciente->State() == TDataSetState::dsInsert || cdsPaciente->UpdateStatus() == TUpdateStatus::usInserted)
        return true;
    // OldValue gives the name from before the pending change, which is the one to compare with and
    // to restore.
    TField* nome = cdsPaciente->FieldByName(QStringLiteral("NOME_PACIENTES"));
    const QString antigo = nome->OldValue().toString();
    if (nome->AsString() == antigo) return true;
    // Only the exact value N takes the right away. A user without the setting gets the default F
    // and may rename.
    if (TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Alterar_Nome_Pac"), QStringLiteral("F"))
        != QLatin1String("N"))
        return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Usuário não tem permissão para alterar nome do Paciente"));
    // The save stops here, but the other edits stay pending. Since the name again equals its old
    // value, the next attempt gets past this check.
    editaPaciente();
    nome->SetValue(antigo);
    NomeAnterior = antigo;
    FocaControleNaAba(dbedtNome, nullptr);
    return false;
}

// ---------------------------------------------------------------- save

QString TfrmPaciente::chaveAuditoria() const
{
    // Code and name are read at the time of the call, so the key has to be built again after
    // trocaCodigo. Patient 345 gives "[345 - name]".
    return QStringLiteral("[") + cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsString()
        + QStringLiteral(" - ") + cdsPaciente->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString()
        + QStringLiteral("]");
}

// True means the caller may leave the record: nothing was pending, the user gave the changes up,
// or they were saved. False means the record stays open because a check or the write failed.
bool TfrmPaciente::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsPaciente, QStringLiteral("NOME_PACIENTES"),
                                            QString::fromLatin1(metaObject()->className()), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Morvexa"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
            == mbNo) {
        // Cancel drops the edit in progress and CancelUpdates the changes already posted but not
        // written; either one alone would leave part of the patient's changes behind.
        cdsPaciente->Cancel();
        cdsPaciente->CancelUpdates();
        cdsNavegacao->Cancel();
        return true;
    }
    // The flag stops one save and is cleared on the way, so the next attempt runs the normal
    // checks.
    if (m_renomeRecusado) {
        m_renomeRecusado = false;
        FocaControleNaAba(dbedtNome, nullptr);
        return false;
    }
    // 3.
    const QString codigoProposto = cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsString();
    // The two calls answer in opposite senses: ValidaCampos gives true on a problem, podeRenomear
    // gives true when all is well.
    if (ValidaCampos(codigoProposto)) return false;
    if (!podeRenomear()) return false;
    // 4.
    if (!TFuncaoLocal::ValidaCNS(cdsPaciente->FieldByName(QStringLiteral("NSUS"))->AsString(), codigoProposto, true, true))
        return false;
    // 5.
    const bool novo = cdsPaciente->State() == TDataSetState::dsInsert
        || cdsPaciente->UpdateStatus() == TUpdateStatus::usInserted;
    // novo is taken before the write because a committed patient no longer counts as inserted,
    // while the code message and the reload further down still need to know.
    if (novo) {
        auto texto = [this](const char* c) { return cdsPaciente->FieldByName(QLatin1String(c))->AsString(); };
        // The search starts with the name and gets one more condition for each further field that
        // is filled. With mother and birth date but no father or RG it reads "nome = ? and nmae =
        // ? and nasc = ?", so a blank field never hides a duplicate.
        QString sql = QStringLiteral("select nome_pacientes, npai_pacientes, nmae_pacientes, nasc_pacientes from "
                                     "pacientes where nome_pacientes = ?");
        // The values are matched to the question marks by position, so each one must be appended
        // in the same step as its condition.
        QVariantList valores{texto("NOME_PACIENTES")};
        if (!texto("NPAI_PACIENTES").isEmpty()) {
            sql += QStringLiteral(" and npai_pacientes = ?");
            valores << texto("NPAI_PACIENTES");
        }
        if (!texto("NMAE_PACIENTES").isEmpty()) {
            sql += QStringLiteral(" and nmae_pacientes = ?");
            valores << texto("NMAE_PACIENTES");
        }
        if (!cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->IsNull()) {
            sql += QStringLiteral(" and nasc_pacientes = ?");
            valores << cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
        }
        if (!texto("RGID_PACIENTES").isEmpty()) {
            sql += QStringLiteral(" and rgid_pacientes = ?");
            valores << texto("RGID_PACIENTES");
        }
        // One match is enough to refuse the save; the user is not offered a way to go on.
        if (TFuncaoGeral::AbreSQL1(sql, valores) > 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Já existe um paciente cadastrado com esses dados!?"));
            return false;
        }
        // Another workstation may have used the proposed code meanwhile.
        const int codigo = ProximoCodigo();
        // A code of 0 or less means none could be obtained, and the save is given up with the
        // record still pending.
        if (codigo <= 0) return false;
        // If 120 was proposed and ProximoCodigo now answers 121, patient and child rows move to
        // 121 before anything is written.
        if (QString::number(codigo) != codigoProposto) trocaCodigo(codigo);
    }
    // 6. and 7.
    if (!gravaPaciente()) return false;
    // Read again because gravaPaciente may have changed the code once more after a key collision.
    // Proposed 120 and stored as 122, the patient is announced as 122.
    const QString codigoFinal = cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsString();
    if (novo && codigoFinal != codigoProposto)
        TFuncaoGeral::Mensagem(QStringLiteral("Este paciente foi gravado com o código [ ") + codigoFinal
                               + QStringLiteral(" ]"));
    if (novo) {
        // The navigation list may still hold its own unsaved row for this patient. That row is
        // dropped and the list reopened, so that it shows the stored patient and can be placed on
        // him.
        cdsNavegacao->Cancel();
        cdsNavegacao->Close();
        cdsNavegacao->Open();
        cdsNavegacao->Locate(QStringLiteral("CODI_PACIENTES"), codigoFinal.toLongLong());
    }
    // From here on, the saved date and name are the previous values.
    DataGestanteAnterior = edtGestante->DateText();
    NomeAnterior = cdsPaciente->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString();
    // 8. Only a save that committed is handed back.
    if (Origem > 0) {
        // Origem is set to zero after the hand-back, so a later save in the same window does not
        // answer the caller a second time.
        TRet_Pac::RetornaPaciente(Origem, codigoFinal);
        Origem = 0;
        // When the save was started by the window closing, m_fechando is set and the window must
        // not be told to close again.
        if (!m_fechando) fechaJanela();
    }
    return true;
}

// Gives the new patient another code: every pending child row follows it.
bool TfrmPaciente::trocaCodigo(qint64 novo)
{
    // The patient's row is changed and posted first, then the lists. This runs both before the
    // first write and between two attempts of gravaPaciente.
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("CODI_PACIENTES"), novo);
    cdsPaciente->Post();
    for (const TListaFilha& l : kListas) {
        TClientDataSet* ds = this->*l.ds;
        // A list that is not open has no rows to carry along.
        if (!ds->Active()) continue;
        ds->CheckBrowseMode();
        const int posicao = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Only rows not yet stored take the new code; rows that came from the database keep
            // the one they have.
            if (ds->UpdateStatus() != TUpdateStatus::usInserted) continue;
            ds->Edit();
            ds->SetValue(QLatin1String(l.campoPaciente), novo);
            ds->Post();
        }
        // Brings the user's list back to the row it was on before the loop.
        if (posicao > 0) ds->SetRecNo(posicao);
    }
    // Only a navigation row still being inserted carries the proposed code. In any other state its
    // current row is a stored patient, whose code must not change.
    if (cdsNavegacao->State() == TDataSetState::dsInsert)
        cdsNavegacao->SetValue(QStringLiteral("CODI_PACIENTES"), novo);
    return true;
}

// New sentence rows whose key another row already holds get the next free
// key of the sentences' generator; the generator is moved past the table's
// highest key when it lags behind it. False when no row had to move.
bool TfrmPaciente::renumeraPenas(DbConnection& conexao)
{
    // With no open list nothing can be moved, and false keeps gravaPaciente from retrying in vain.
    if (!cdsPenas->Active()) return false;
    const QString chave = QStringLiteral("ID_PACIENTE_PENA");
    // The query gives 1 when the key is stored and no valid value when there is no such row, so
    // isValid answers whether the key is taken.
    const auto ocupada = [&conexao](qint64 id) {
        return conexao.selectValue(QStringLiteral("select 1 from pacientes_penas where id_paciente_pena = ?"), {id}).isValid();
    };
    cdsPenas->CheckBrowseMode();
    bool mudou = false;
    const int posicao = cdsPenas->RecNo();
    for (cdsPenas->First(); !cdsPenas->Eof(); cdsPenas->Next()) {
        // Stored rows own their keys; a new row whose key is free also keeps it.
        if (cdsPenas->UpdateStatus() != TUpdateStatus::usInserted) continue;
        if (!ocupada(cdsPenas->FieldByName(chave)->AsLargeInt())) continue;
        // The drawn key may itself be taken if the generator is behind the table, hence the loop
        // below.
        qint64 nova = TFuncaoGeral::ValorGenerator(QStringLiteral("PACIENTES_PENAS"), true);
        // Suppose key 8 is drawn and taken, and the highest stored key is 20: the generator
        // advances by 12 to 20 and the next draw gives 21. The loop stops at the first free key,
        // or after ten rounds with the last one drawn.
        for (int i = 0; i < 10 && ocupada(nova); ++i) {
            const qint64 maior =
                conexao.selectValue(QStringLiteral("select max(id_paciente_pena) from pacientes_penas")).toLongLong();
            // When the highest key is not above the drawn one, the generator is not behind, and
            // another draw is enough.
            if (maior > nova) TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_PACIENTES_PENAS"), int(maior - nova));
            nova = TFuncaoGeral::ValorGenerator(QStringLiteral("PACIENTES_PENAS"), true);
        }
        cdsPenas->Edit();
        cdsPenas->SetValue(chave, nova);
        cdsPenas->Post();
        mudou = true;
    }
    if (posicao > 0) cdsPenas->SetRecNo(posicao);
    // True tells gravaPaciente that the data changed and another attempt makes sense.
    return mudou;
}

// The patient, its five lists and the pregnancy date in one transaction,
// audited once it committed. A code taken meanwhile by another workstation
// gives the next free one in the installation's range.
bool TfrmPaciente::gravaPaciente()
{
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario : QString());
    TFuncaoGeral::GravaUsuario(cdsPaciente);
    // Blanks in the CPF become null, so that no blank text is stored as a number.
    if (cdsPaciente->FieldByName(QStringLiteral("CPF"))->AsString().trimmed().isEmpty())
        cdsPaciente->FieldByName(QStringLiteral("CPF"))->Clear();
    cdsPaciente->Post();
    // Taken after Post, when the row is no longer in dsInsert; UpdateStatus alone now tells a new
    // patient from a stored one.
    const bool novo = cdsPaciente->UpdateStatus() == TUpdateStatus::usInserted;
    DbConnection* conexao = Conexao();
    if (!conexao) return false;
    // The patient stands first in the list and his child rows follow, since they refer to his
    // code.
    QList<TClientDataSet*> conjunto{cdsPaciente};
    for (const TListaFilha& l : kListas) conjunto << this->*l.ds;
    // The loop has no limit of its own: it ends by return, and both retry branches require
    // tentativa below 10, so there are at most ten attempts.
    for (int tentativa = 1;; ++tentativa) {
        // The audit queue, the applied changes and the transaction are created anew for each
        // attempt, so nothing from a failed one reaches the next.
        TAuditoriaAdiada auditoria;
        TPendingApply aplicados;
        auto tr = conexao->startTransaction();
        try {
            // Built inside the loop because a retry may come with another code.
            const QString chave = chaveAuditoria();
            {
                // The audit works on the changes while they are still pending, so it has to be
                // taken before aplicados.Commit settles them.
                TCopiaDelta copia;
                cdsPaciente->CheckBrowseMode();
                copia.CopiaDe(*cdsPaciente);
                LogarDelta(QStringLiteral("Pacientes"), chave, QStringLiteral("M"), cdsPaciente, &copia);
            }
            for (const TListaFilha& l : kListas)
                if ((this->*l.ds)->Active())
                    AuditaListaPaciente(this->*l.ds, QLatin1String(l.tabela), QLatin1String(l.campoChave), chave);
            // Lists that were never opened are left out, as they have no changes to write.
            QList<TClientDataSet*> ativos;
            for (TClientDataSet* ds : conjunto)
                if (ds->Active()) ativos << ds;
            aplicados.Apply(*tr, ativos);
            // Pregnancy date.
            const QDate gestante = edtGestante->DateValue();
            // Only a valid date is written, and in the same transaction, so patient and date are
            // stored together or not at all.
            if (gestante.isValid()) {
                const qint64 codigo = cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsLargeInt();
                if (tr->selectValue(QStringLiteral("Select Gestante from As_Paciente where cod = ?"), {codigo}).isValid())
                    tr->execute(QStringLiteral("Update As_Paciente set Gestante = ? where Cod = ?"), {gestante, codigo});
                else
                    tr->execute(QStringLiteral("Insert into As_Paciente (Cod, Gestante, Usuario_Cod) values (?, ?, ?)"),
                                {codigo, gestante, dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant()});
            }
            tr->commit();
        } catch (const DbError& e) {
            // An error during the rollback is swallowed on purpose: the one worth handling is e,
            // which caused it.
            try {
                if (tr->isActive()) tr->rollback();
            } catch (...) {
            }
            // The queued audit describes rows that were just rolled back, so it must not be
            // written.
            auditoria.Descarta();
            // A sentence whose drawn key is already stored takes the next free one.
            const bool penaOcupada = e.isUniqueViolation()
                && (e.constraintName.compare(QLatin1String("PK_PACIENTES_PENAS"), Qt::CaseInsensitive) == 0
                    || TFuncaoGeral::ViolacaoChave(e.message(), QStringLiteral("PK_PACIENTES_PENAS")));
            // A retry needs at least one sentence to have changed key; otherwise the same rows
            // would fail again, and the error goes on to be reported.
            if (penaOcupada && tentativa < 10 && renumeraPenas(*conexao)) continue;
            // PK_PACIENTES is also the beginning of PK_PACIENTES_PENAS, so a search in the message
            // text could take one for the other; !penaOcupada keeps them apart. Only a new patient
            // may change code, as a stored one is already known by his.
            const bool colisao = novo && !penaOcupada
                && (e.constraintName.compare(QLatin1String("PK_PACIENTES"), Qt::CaseInsensitive) == 0
                    || TFuncaoGeral::ViolacaoChave(e.message(), QStringLiteral("PK_PACIENTES")));
            // If 121 was taken by another workstation just before the insert, the next free code
            // is fetched, the rows follow it, and the whole transaction runs again.
            if (colisao && tentativa < 10) {
                const int codigo = ProximoCodigo();
                if (codigo <= 0) return false;
                trocaCodigo(codigo);
                continue;
            }
            // The general message appears only when Reconcile does not deal with the error.
            if (!aplicados.Reconcile(e)) TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar o paciente: ") + e.message());
            return false;
        }
        // The datasets' changes are settled only after the database committed. Done earlier, a
        // rollback would leave rows that look saved but are not stored.
        aplicados.Commit();
        try {
            auditoria.Grava();
        } catch (const DbError& e) {
            // The patient is saved: a log database out of reach cannot undo it.
            TfrmCustomBase::RegistraErro(QStringLiteral("Auditoria do paciente não gravada no banco de log."), &e);
        }
        return true;
    }
}

// No question is asked, since pressing the button is already the answer.
void TfrmPaciente::btnGravarClick()
{
    imgAniversario->hide();
    // A register opened for another window closes after its save.
    if (SalvaPendencias(false) && isVisible()) NovoPaciente();
}

// Also the last step of a deletion, which ends the same way as a cancelled edit.
void TfrmPaciente::btnCancelarClick()
{
    cdsPaciente->Cancel();
    cdsPaciente->CancelUpdates();
    cdsNavegacao->Cancel();
    for (TClientDataSet* ds : {cdsProgramas, cdsPacMed, cdsAlergias, cdsDoencas, cdsFamiliares}) {
        // A closed list has no edit or pending change to drop.
        if (!ds->Active()) continue;
        ds->Cancel();
        ds->CancelUpdates();
    }
    NovoPaciente();
}

// ---------------------------------------------------------------- deletion

void TfrmPaciente::btnExcluirClick()
{
    // A blank code, a patient still being typed and an empty dataset give nothing stored to
    // delete.
    if (dbedtCodigo->text().trimmed().isEmpty() || cdsPaciente->State() == TDataSetState::dsInsert
        || cdsPaciente->IsEmpty())
        return;
    const QString codigo = cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsString();
    // The guards run before the confirmation, so the user is not asked about a deletion that would
    // be refused.
    const QString motivo = MotivoBloqueioExclusaoPaciente(codigo);
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Morvexa"), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        == mbNo)
        return;
    const qint64 cod = codigo.toLongLong();
    const QString chave = chaveAuditoria();
    DbConnection* conexao = Conexao();
    // One transaction: the child rows, each audited, then the patient.
    TAuditoriaAdiada auditoria;
    // The transaction starts only after the confirmation, so it is not held open while the user
    // decides.
    auto tr = conexao->startTransaction();
    try {
        for (const auto& f : kFilhasExcluidas) {
            // The rows are read before they are deleted because the audit needs their contents.
            // Table and field names come from kFilhasExcluidas; only the patient's code is a
            // parameter.
            TClientDataSet linhas(nullptr, QStringLiteral("cdsExclusao"));
            linhas.SetConnection(conexao);
            linhas.CommandText = QStringLiteral("select * from ") + QLatin1String(f.first) + QStringLiteral(" where ")
                + QLatin1String(f.second) + QStringLiteral(" = ?");
            linhas.SetParams({cod});
            linhas.Open();
            for (linhas.First(); !linhas.Eof(); linhas.Next())
                LogarExclusao(codigo, QLatin1String(f.first), &linhas);
            linhas.Close();
            // The child rows go first, since they would otherwise still refer to the patient.
            tr->execute(QStringLiteral("delete from ") + QLatin1String(f.first) + QStringLiteral(" where ")
                            + QLatin1String(f.second) + QStringLiteral(" = ?"),
                        {cod});
        }
        // Logged from the open dataset, which still holds the patient until it is closed after the
        // commit.
        LogarExclusao(chave, QStringLiteral("Pacientes"), cdsPaciente);
        // If a table outside kFilhasExcluidas still refers to him through a foreign key, this
        // statement fails, the child rows come back with the rollback, and MotivoRecusaExclusao
        // tries to name that table.
        tr->execute(QStringLiteral("delete from pacientes where codi_pacientes = ?"), {cod});
        tr->commit();
    } catch (const DbError& e) {
        try {
            if (tr->isActive()) tr->rollback();
        } catch (...) {
        }
        // The queue is dropped, as it would report deletions that did not happen.
        auditoria.Descarta();
        TFuncaoGeral::Mensagem(MotivoRecusaExclusao(conexao, e));
        return;
    }
    try {
        // The deletion is committed by now, so a failure of the log is only recorded and the
        // window carries on.
        auditoria.Grava();
    } catch (const DbError& e) {
        TfrmCustomBase::RegistraErro(QStringLiteral("Auditoria da exclusão do paciente não gravada no banco de log."), &e);
    }
    // The deleted patient is still in memory here. His dataset is closed and the navigation list
    // reopened, so that neither goes on showing him.
    cdsPaciente->Close();
    cdsNavegacao->Cancel();
    cdsNavegacao->Close();
    cdsNavegacao->Open();
    btnCancelarClick();
}
