// Full patient register: the child lists edited in the window: programs,
// continuous medicines, covenants, groups and prison sentences. Added and
// removed rows stay pending until the patient is saved; covenant and group
// removals of a saved patient are written at once.
#include "UPaciente.h"
#include "UPacienteComum.h"

#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULogar.h"
#include "UPesq_Generica.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// Without the data module the user field is stored as null instead of 0.
QVariant usuario() { return dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant(); }

// A typed date, or the session date when the text is no date.
QDate dataOuSessao(const QString& texto)
{
    // An empty box and an impossible date such as 31/02 both give the session date, so the row is
    // never left without one.
    return TDateEdit::IsValidDate(texto) ? TDateEdit::TextToDate(texto) : TFuncaoGeral::DataSessao();
}

void limpa(std::initializer_list<QLineEdit*> edits)
{
    for (QLineEdit* e : edits) e->clear();
}

} // namespace

// ---------------------------------------------------------------- programs

void TfrmPaciente::edtCodProgramaExit()
{
    // btnIncluiProgramaClick copies the name box into the new row, so the name looked up here is
    // the one the list will show.
    mostraNome(edtNomePrograma, QStringLiteral("select nome_programa from programas where codi_programa = ?"),
               edtCodPrograma->text());
}

void TfrmPaciente::edtDataProgramaExit()
{
    const QString texto = edtDataPrograma->text();
    // The box may hold only the separators of its mask. Text that is blank once the slashes are
    // removed counts as empty and is not checked.
    if (TDateEdit::IsEmptyDate(texto) || QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty()) return;
    // A date outside the limits stays in the box, and the focus returns there for correction.
    if (!TFuncaoGeral::ValidaDataLimite(edtDataPrograma->text(), 43800, 1)) edtDataPrograma->setFocus(Qt::OtherFocusReason);
}

void TfrmPaciente::btnIncluiProgramaClick()
{
    const QString codigo = edtCodPrograma->text().trimmed();
    if (codigo.isEmpty()) return;
    // 1.
    if (cdsProgramas->Active() && cdsProgramas->Locate(QStringLiteral("CODI_PROGRAMA"), codigo.toLongLong())) {
        // The search also finds rows added since the last save, so the same program cannot be
        // entered twice before saving either.
        TFuncaoGeral::Mensagem(QStringLiteral("Programa já inserido"));
        limpa({edtCodPrograma, edtNomePrograma, edtMatriculaPrograma, edtDataPrograma});
        edtCodPrograma->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 2.
    cdsProgramas->Append();
    // A new patient's code is still provisional. If it changes during the save, trocaCodigo
    // rewrites it in this row.
    cdsProgramas->SetValue(QStringLiteral("CODI_PACIENTE"), cdsPaciente->Value(QStringLiteral("CODI_PACIENTES")));
    cdsProgramas->SetValue(QStringLiteral("CODI_PROGRAMA"), codigo.toLongLong());
    // An empty registration is stored as null, not as empty text.
    cdsProgramas->SetValue(QStringLiteral("MATRICULA"),
                           edtMatriculaPrograma->text().isEmpty() ? QVariant() : QVariant(edtMatriculaPrograma->text()));
    cdsProgramas->SetValue(QStringLiteral("NOME_PROGRAMA"), edtNomePrograma->text());
    cdsProgramas->SetValue(QStringLiteral("USUARIO_COD"), usuario());
    cdsProgramas->SetValue(QStringLiteral("EXC"), 0);
    cdsProgramas->SetValue(QStringLiteral("DATA"), dataOuSessao(edtDataPrograma->text()));
    // Posting only makes the row pending; gravaPaciente writes it together with the patient.
    cdsProgramas->Post();
    limpa({edtCodPrograma, edtNomePrograma, edtMatriculaPrograma, edtDataPrograma});
    edtCodPrograma->setFocus(Qt::OtherFocusReason);
}

void TfrmPaciente::btnExcluiProgramaClick()
{
    // CancelaExclusao stands last, so it is not reached when there is nothing to remove.
    if (!cdsProgramas->Active() || cdsProgramas->IsEmpty() || TFuncaoGeral::CancelaExclusao()) return;
    // The removal stays pending until the patient is saved, and btnCancelarClick can still undo
    // it.
    cdsProgramas->Delete();
}

// ---------------------------------------------------------------- continuous medicines

void TfrmPaciente::edtCodMedExit()
{
    // The name found here also serves as proof that the medicine exists: btnIncluiMedClick refuses
    // a code whose name box is empty.
    mostraNome(edtNomeMed, QStringLiteral("select nomeabr from medic where cod = ?"), edtCodMed->text());
}

void TfrmPaciente::btnIncluiMedClick()
{
    const QString codigo = edtCodMed->text().trimmed();
    if (codigo.isEmpty()) return;
    // 1.
    if (edtNomeMed->text().isEmpty()) {
        // Nothing is cleared, so the user can correct the code and keep the other boxes.
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não encontrado"));
        return;
    }
    // 2.
    const QString quantidade = edtQuantMed->text().trimmed();
    if (quantidade.isEmpty() || quantidade == QLatin1String("0")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não preenchida"));
        return;
    }
    // 3.
    bool ok = false;
    // The text must be a whole number: "10" passes, while "10 dias" fails to convert and is
    // refused like an empty box.
    const int dias = edtDias->text().trimmed().toInt(&ok);
    if (!ok || dias == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Dias não preenchido"));
        return;
    }
    // 4.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Paciente_Alergia"), QStringLiteral("F")) == QLatin1String("S")
        && cdsAlergias->Active() && cdsAlergias->Locate(QStringLiteral("MED"), codigo.toLongLong())) {
        // This blocks the medicine without a way round. It applies only when the setting is S and
        // the allergy list is open.
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente possui ALERGIA desse medicamento!"));
        edtCodMed->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 5.
    if (cdsPacMed->Active() && cdsPacMed->Locate(QStringLiteral("CODMED"), codigo.toLongLong())) {
        // Also covers medicines added but not yet saved. To change a quantity, the existing row
        // has to be removed first.
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento já inserido"));
        limpa({edtCodMed, edtQuantMed, edtPosologia, edtDias});
        edtCodMed->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 6. A quantity that does not read as a number is kept as 0.
    bool numero = false;
    // Read the Brazilian way first: "1,5" gives 1.5 and "1.500" gives 1500, because the point
    // separates thousands there.
    double quant = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(quantidade, &numero);
    // "1.5" is no valid Brazilian grouping, so it fails above and is read here with a decimal
    // point, giving 1.5.
    if (!numero) quant = quantidade.toDouble(&numero);
    if (!numero) quant = 0;
    cdsPacMed->Append();
    cdsPacMed->SetValue(QStringLiteral("CODPA"), cdsPaciente->Value(QStringLiteral("CODI_PACIENTES")));
    cdsPacMed->SetValue(QStringLiteral("CODMED"), codigo.toLongLong());
    cdsPacMed->SetValue(QStringLiteral("QUANT"), quant);
    // The number typed in the days box is what this field stores.
    cdsPacMed->SetValue(QStringLiteral("VEZESDIA"), dias);
    cdsPacMed->SetValue(QStringLiteral("FREQ"), edtPosologia->text().isEmpty() ? QVariant() : QVariant(edtPosologia->text()));
    cdsPacMed->SetValue(QStringLiteral("NOMEABR"), edtNomeMed->text());
    cdsPacMed->SetValue(QStringLiteral("USUARIO_COD"), usuario());
    cdsPacMed->Post();
    limpa({edtCodMed, edtNomeMed, edtQuantMed, edtPosologia, edtDias});
    edtCodMed->setFocus(Qt::OtherFocusReason);
}

void TfrmPaciente::btnExcluiMedClick()
{
    // Works as for programs: the removal is pending and gets written with the patient.
    if (!cdsPacMed->Active() || cdsPacMed->IsEmpty() || TFuncaoGeral::CancelaExclusao()) return;
    cdsPacMed->Delete();
}

// ---------------------------------------------------------------- covenants

void TfrmPaciente::edtCodConvenioExit()
{
    // The old name is cleared before the lookup, so it cannot remain beside a code it does not
    // belong to.
    edtNomeConvenio->clear();
    const QString codigo = edtCodConvenio->text().trimmed();
    if (codigo.isEmpty()) return;
    QVariant nome;
    try {
        nome = Conexao()->selectValue(QStringLiteral("select nome from convenios where cod = ?"), {codigo.toLongLong()});
    } catch (const DbError&) {
        // A failed query is treated like an unknown code, so the user gets one message for both
        // cases.
        nome = QVariant();
    }
    // The refused code is removed and the focus returns, so an unknown covenant does not stay in
    // the box to be added.
    if (!nome.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do convênio não encontrado."));
        edtCodConvenio->clear();
        edtCodConvenio->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtNomeConvenio->setText(nome.toString());
}

void TfrmPaciente::btnIncluiConvenioClick()
{
    const QString codigo = edtCodConvenio->text().trimmed();
    if (codigo.isEmpty()) return;
    try {
        if (cdsConvenios->Active() && cdsConvenios->Locate(QStringLiteral("CONVENIO_COD"), codigo.toLongLong())) {
            TFuncaoGeral::Mensagem(QStringLiteral("Convênio já inserido"));
            limpa({edtCodConvenio, edtNomeConvenio, edtMatriculaConvenio, edtDataConvenio, edtCategoria});
            edtCodConvenio->setFocus(Qt::OtherFocusReason);
            return;
        }
        // From here to Post the row is incomplete. An exception in between reaches the handler
        // below, which takes the row out again.
        cdsConvenios->Append();
        // The row's own key is drawn when it is added, not when it is saved. A generator does not
        // go back, so a row given up later leaves a gap in the numbers.
        cdsConvenios->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("PACIENTE_CONVENIO"), true));
        cdsConvenios->SetValue(QStringLiteral("PACIENTE_COD"), cdsPaciente->Value(QStringLiteral("CODI_PACIENTES")));
        cdsConvenios->SetValue(QStringLiteral("CONVENIO_COD"), codigo.toLongLong());
        // Both optional texts are stored as null when their box is empty.
        auto textoOuNulo = [](QLineEdit* e) { return e->text().isEmpty() ? QVariant() : QVariant(e->text()); };
        cdsConvenios->SetValue(QStringLiteral("MATRICULA"), textoOuNulo(edtMatriculaConvenio));
        cdsConvenios->SetValue(QStringLiteral("CATEGORIA"), textoOuNulo(edtCategoria));
        cdsConvenios->SetValue(QStringLiteral("NOMECONVENIO"), edtNomeConvenio->text());
        cdsConvenios->SetValue(QStringLiteral("USUARIO_COD"), usuario());
        cdsConvenios->SetValue(QStringLiteral("DATA"), dataOuSessao(edtDataConvenio->text()));
        cdsConvenios->Post();
        limpa({edtCodConvenio, edtNomeConvenio, edtMatriculaConvenio, edtDataConvenio, edtCategoria});
    } catch (const std::exception& e) {
        // The state tells how far it got: before Append there is no row to cancel, and after Post
        // the row is complete and stays.
        if (cdsConvenios->State() == TDataSetState::dsInsert) cdsConvenios->Cancel();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

// Writes a list's pending changes at once (a saved patient's covenants and
// groups), audited once they committed.
void TfrmPaciente::aplicaLista(TClientDataSet* ds, const QString& tabela, const QString& campo,
                               const QString& mensagemErro)
{
    // All three tests are needed: a patient being typed, one posted but never written, and an
    // empty dataset each have no stored row for the list to refer to.
    const bool pacienteSalvo = cdsPaciente->State() != TDataSetState::dsInsert
        && cdsPaciente->UpdateStatus() != TUpdateStatus::usInserted && !cdsPaciente->IsEmpty();
    if (!pacienteSalvo) return;   // an unsaved patient's rows wait for his save
    TAuditoriaAdiada auditoria;
    TPendingApply aplicados;
    auto tr = Conexao()->startTransaction();
    try {
        // Logged before the changes are applied and settled, while the list still shows them as
        // pending.
        AuditaListaPaciente(ds, tabela, campo, chaveAuditoria());
        // Every pending change of the list is written, not only the removal that led here: a group
        // added and not yet saved is stored at the same time.
        aplicados.Apply(*tr, {ds});
        tr->commit();
    } catch (const DbError& e) {
        // A failed rollback must not hide the error that made it necessary.
        try {
            if (tr->isActive()) tr->rollback();
        } catch (...) {
        }
        auditoria.Descarta();
        // Covenants pass an empty text and show the database's message; groups pass a fixed
        // sentence that replaces it.
        TFuncaoGeral::Mensagem(mensagemErro.isEmpty() ? QStringLiteral("Erro: ") + e.message() : mensagemErro);
        return;
    }
    // Settled only after the commit. On the error path this is not reached, so the list's changes
    // are not marked as stored.
    aplicados.Commit();
    try {
        // The list is already stored, so a failing log is recorded without troubling the user.
        auditoria.Grava();
    } catch (const DbError& e) {
        TfrmCustomBase::RegistraErro(QStringLiteral("Auditoria da lista do paciente não gravada no banco de log."), &e);
    }
}

void TfrmPaciente::btnExcluiConvenioClick()
{
    if (!cdsConvenios->Active() || cdsConvenios->IsEmpty() || TFuncaoGeral::CancelaExclusao()) return;
    // The row has to leave the dataset first, because aplicaLista works from the pending changes.
    // For an unsaved patient aplicaLista returns at once and the row just disappears from the
    // list.
    cdsConvenios->Delete();
    aplicaLista(cdsConvenios, QStringLiteral("PACIENTE_CONVENIO"), QStringLiteral("CONVENIO_COD"), QString());
}

// ---------------------------------------------------------------- groups

void TfrmPaciente::edtCodGrupoExit()
{
    // Same course as for covenants: clear the name, look the code up, and empty the box if it is
    // unknown.
    edtNomeGrupo->clear();
    const QString codigo = edtCodGrupo->text().trimmed();
    if (codigo.isEmpty()) return;
    QVariant nome;
    try {
        nome = Conexao()->selectValue(QStringLiteral("select nome from pac_grupo where cod = ?"), {codigo.toLongLong()});
    } catch (const DbError&) {
        nome = QVariant();
    }
    if (!nome.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do grupo não encontrado."));
        edtCodGrupo->clear();
        edtCodGrupo->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtNomeGrupo->setText(nome.toString());
}

void TfrmPaciente::PesquisaGrupo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("nome"), QStringLiteral("Nome do Grupo"), QStringLiteral("E"), 270);
    // The search offers only groups with ativo = 'S'. It answers with the code of the chosen one,
    // or with empty text when none was chosen.
    const QString escolhido = p->Pesquisa(QStringLiteral("Grupo"), QStringLiteral("cod"), QStringLiteral("nome"),
                                          QStringLiteral("Select cod, nome from pac_grupo where ativo = 'S' order by nome"),
                                          false);
    if (escolhido.isEmpty()) return;
    // Only the boxes take the choice: the list gets no blank row.
    edtCodGrupo->setText(escolhido);
    // Called directly so that a chosen code gets its name by the same lookup as a typed one. The
    // user then only has to confirm with the button.
    edtCodGrupoExit();
    btnIncluiGrupo->setFocus(Qt::OtherFocusReason);
}

void TfrmPaciente::AdicionaGrupo()
{
    const QString codigo = edtCodGrupo->text().trimmed();
    if (codigo.isEmpty()) return;
    try {
        // Rows still waiting for the save are found as well, so a group enters the list once.
        if (cdsGrupos->Active() && cdsGrupos->Locate(QStringLiteral("COD_GRUPO"), codigo.toLongLong())) {
            TFuncaoGeral::Mensagem(QStringLiteral("Grupo já inserido."), edtCodGrupo);
            limpa({edtCodGrupo, edtNomeGrupo});
            return;
        }
        // A closed dataset takes no rows, so the list is first opened for the current patient.
        if (!cdsGrupos->Active()) reabreLista(cdsGrupos, codigoAtual());
        cdsGrupos->Append();
        // The key is drawn before the save, as for covenants.
        cdsGrupos->SetValue(QStringLiteral("COD_PACIENTE_GRUPO"),
                            TFuncaoGeral::ValorGenerator(QStringLiteral("PACIENTE_GRUPO"), true));
        cdsGrupos->SetValue(QStringLiteral("COD_GRUPO"), codigo.toLongLong());
        cdsGrupos->SetValue(QStringLiteral("DESCR_GRUPO"), edtNomeGrupo->text());
        cdsGrupos->SetValue(QStringLiteral("USUARIO_COD"), usuario());
        cdsGrupos->SetValue(QStringLiteral("COD_PACIENTE"), cdsPaciente->Value(QStringLiteral("CODI_PACIENTES")));
        cdsGrupos->Post();
        limpa({edtCodGrupo, edtNomeGrupo});
        edtCodGrupo->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception&) {
        // Removes the incomplete row, so that a later save does not try to write it.
        if (cdsGrupos->State() == TDataSetState::dsInsert) cdsGrupos->Cancel();
        TFuncaoGeral::Mensagem(QStringLiteral("Falha ao adicionar grupo para o paciente. Favor contatar o suporte."));
    }
}

void TfrmPaciente::RemoveGrupo()
{
    if (!cdsGrupos->Active() || cdsGrupos->IsEmpty() || TFuncaoGeral::CancelaExclusao()) return;
    cdsGrupos->Delete();
    // The removal of a stored patient's group is written now. Because a text is given, the user
    // sees it in place of the database's error.
    aplicaLista(cdsGrupos, QStringLiteral("PACIENTE_GRUPO"), QStringLiteral("COD_GRUPO"),
                QStringLiteral("Falha ao remover grupo para o paciente. Favor contatar o suporte."));
}

// ---------------------------------------------------------------- sentences

void TfrmPaciente::btnIncluiPenaClick() { AdicionaPena(); }

// The checks stop at the first problem and put the user on its box. The row is appended only after
// all of them passed, so a refusal leaves the list untouched.
void TfrmPaciente::AdicionaPena()
{
    // 1. to 4.
    if (edtPresidio->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o Presídio."), edtPresidio);
        return;
    }
    // An empty or unreadable box gives an invalid date, which the next two checks turn into a
    // message.
    const QDate inicio = edtDataInicioPena->DateValue();
    const QDate fim = edtDataFimPena->DateValue();
    if (!inicio.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a Data de Início da Pena."), edtDataInicioPena);
        return;
    }
    if (!fim.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a Data de Fim da Pena."), edtDataFimPena);
        return;
    }
    // The end must come after the start; a sentence that starts and ends on the same day is
    // refused.
    if (!(inicio < fim)) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data de Fim da Pena deve ser maior que a Data de Início."), edtDataFimPena);
        return;
    }
    try {
        // 5.
        if (cdsPenas->Active()) {
            // Rows are read by index, so the list's cursor stays where the user left it. Pending
            // rows are compared like stored ones.
            for (int i = 0; i < cdsPenas->RecordCount(); ++i) {
                const QDate s = cdsPenas->RowValue(i, cdsPenas->FieldByName(QStringLiteral("DATA_INICIO_PENA"))->Index()).toDate();
                const QDate e = cdsPenas->RowValue(i, cdsPenas->FieldByName(QStringLiteral("DATA_FIM_PENA"))->Index()).toDate();
                // Both limits count as part of the sentence. Against one running from 1 March to
                // 31 May, a start on 31 May conflicts and a start on 1 June does not.
                if (inicio >= s && inicio <= e) {
                    TFuncaoGeral::Mensagem(
                        QStringLiteral("A Data de Início da Pena conflita com uma das Penas já cadastradas."),
                        edtDataInicioPena);
                    return;
                }
                // The second half catches a new sentence that encloses a stored one: January to
                // December around March to May has neither end inside it, yet overlaps.
                if ((fim >= s && fim <= e) || (inicio <= s && fim >= e)) {
                    TFuncaoGeral::Mensagem(
                        QStringLiteral("A Data de Fim da Pena conflita com uma das Penas já cadastradas."), edtDataFimPena);
                    return;
                }
            }
        }
        // 6.
        cdsPenas->Append();
        // This key may turn out to be taken when the patient is saved; renumeraPenas then gives
        // the row another one.
        cdsPenas->SetValue(QStringLiteral("ID_PACIENTE_PENA"),
                           TFuncaoGeral::ValorGenerator(QStringLiteral("PACIENTES_PENAS"), true));
        cdsPenas->SetValue(QStringLiteral("PACIENTE_COD"), cdsPaciente->Value(QStringLiteral("CODI_PACIENTES")));
        cdsPenas->SetValue(QStringLiteral("PRESIDIO"), edtPresidio->text());
        cdsPenas->SetValue(QStringLiteral("USUARIO_COD"), usuario());
        cdsPenas->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
        cdsPenas->SetValue(QStringLiteral("DATA_INICIO_PENA"), inicio);
        cdsPenas->SetValue(QStringLiteral("DATA_FIM_PENA"), fim);
        // The row now waits for the patient's save, unlike a group removal, which aplicaLista
        // writes at once.
        cdsPenas->Post();
        edtPresidio->clear();
        edtDataInicioPena->SetDateText(QString());
        edtDataFimPena->SetDateText(QString());
        edtPresidio->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& e) {
        // Only a row still being inserted is cancelled. An error raised after Post, while the
        // boxes are cleared, leaves the finished row in the list.
        if (cdsPenas->State() == TDataSetState::dsInsert) cdsPenas->Cancel();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

void TfrmPaciente::btnExcluiPenaClick()
{
    try {
        if (!cdsPenas->Active() || cdsPenas->IsEmpty() || TFuncaoGeral::CancelaExclusao()) return;
        // The sentence leaves the list now but leaves the table only when the patient is saved.
        cdsPenas->Delete();
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}
