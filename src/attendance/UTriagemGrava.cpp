// The triage window's save (the FAA, its procedures and the patient's
// observation in one transaction), finish, cancel, prints and charts.
#include "UTriagem.h"

#include "Abort.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UImprimeFAA.h"
#include "URecepcaoRegras.h"
#include "URelTriagem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

// ---------------------------------------------------------------- save

bool TfrmTriagem::alteracaoPendente() const
{
    // Unsaved work is a row still in edit or changes posted to either dataset but not yet applied.
    // The patient's observation is not counted here; obsAlterada answers for it.
    return emEdicao() || (cdsTriagem->Active() && cdsTriagem->ChangeCount() > 0)
           || (cdsProced->Active() && cdsProced->ChangeCount() > 0);
}

bool TfrmTriagem::obsAlterada() const
{
    // With no patient code there is no PACIENTES row to update, so the memo counts as unchanged. A
    // text typed and then put back as it was is no change either.
    return !valor("PAC").isEmpty() && MemoObsPac->toPlainText() != ObsPacienteCarregada;
}

bool TfrmTriagem::verificaObrigatorios()
{
    if (edtNroFAA->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informar o número da FAA."), edtNroFAA);
        return false;
    }
    if (cboxCarater->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informar o caráter de atendimento."), cboxCarater);
        return false;
    }
    if (dbedtCodEnferm->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informar o enfermeiro."), dbedtCodEnferm);
        return false;
    }
    return true;
}

bool TfrmTriagem::SalvaPendencias(bool Pergunta)
{
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return true;
    // The typed times must reach the record before pending changes are measured and the two times
    // are compared.
    if (m_horariosEditados && !gravaHorarios()) return false;
    // Taken once for both paths: the observation is saved alone when nothing else is pending, or
    // inside the transaction of gravaTudo.
    const bool obs = obsAlterada();
    // 2. An observation changed alone is saved by itself.
    if (!alteracaoPendente()) return obs ? gravaSomenteObservacao() : true;
    // 3.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo, mbYes)
               != mbYes) {
        // A "No" also returns true, because true tells the caller that it may go on, not that
        // something was written.
        if (emEdicao()) cdsTriagem->Cancel();
        mostraHorarios();
        return true;
    }
    // 4.
    if (!verificaObrigatorios()) return false;
    // The order is checked only when both times are filled, and equal times pass: 10:00 to 10:00
    // is accepted, 10:00 to 09:50 of the same day is refused.
    const TField* inicio = cdsTriagem->FieldByName(QStringLiteral("TRIAGEM_INIC"));
    const TField* termino = cdsTriagem->FieldByName(QStringLiteral("TRIAGEM_TERM"));
    if (!inicio->IsNull() && !termino->IsNull() && termino->AsDateTime() < inicio->AsDateTime()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Término não pode ser anterior a de início."), medtTermino);
        return false;
    }
    // 5. Blank times are already null (gravaHorarios).
    if (emEdicao()) cdsTriagem->Post();
    if (!unidadesPermitidas()) return false;
    // 6.
    return gravaTudo(obs);
}

// Every FAA the save would write keeps a unit the session may record; one that
// does not gets its stored unit back, is shown and the save is refused.
bool TfrmTriagem::unidadesPermitidas()
{
    const int unid = cdsTriagem->FieldByName(QStringLiteral("UNID"))->Index();
    const int cod = cdsTriagem->FieldByName(QStringLiteral("COD"))->Index();
    for (int r = 0; r < cdsTriagem->RecordCount(); ++r) {
        if (TRecepcaoRegras::UnidadePermitida(cdsTriagem->RowValue(r, unid).toString())) continue;
        // Edit and the field's OldValue work on the current row, so the refused FAA is made
        // current first.
        cdsTriagem->Locate(QStringLiteral("COD"), cdsTriagem->RowValue(r, cod));
        TField* f = cdsTriagem->FieldByName(QStringLiteral("UNID"));
        const QVariant gravado = f->OldValue();
        cdsTriagem->Edit();
        f->SetValue(gravado);
        // Only the unit goes back; the other changes of the row stay pending. The loop stops at
        // the first refused FAA, so a second one is met at a later save.
        cdsTriagem->Post();
        cdsTriagemAfterScroll();
        TFuncaoGeral::Mensagem(QStringLiteral("Código da unidade de saude inválido."));
        return false;
    }
    return true;
}

bool TfrmTriagem::gravaTudo(bool comObservacao)
{
    DbConnection* conexao = Conexao();
    // Declared outside the try so that the catch can reach it; it is still null there if
    // startTransaction itself throws.
    std::unique_ptr<DbTransaction> tr;
    TPendingApply pendentes;
    try {
        tr = conexao->startTransaction();
        QList<TClientDataSet*> conjuntos{cdsTriagem};
        if (cdsProced->Active()) conjuntos << cdsProced;
        pendentes.Apply(*tr, conjuntos);
        // Runs in the same transaction, so a failure here also undoes the FAA and its procedures.
        if (comObservacao)
            tr->execute(QStringLiteral("UPDATE PACIENTES SET OBSE_PACIENTES = ? WHERE CODI_PACIENTES = ?"),
                        {MemoObsPac->toPlainText(), valor("PAC").toLongLong()});
        tr->commit();
    } catch (const DbError& erro) {
        // The rollback comes before any message, so the transaction does not stay open while the
        // user reads it.
        if (tr && tr->isActive()) tr->rollback();
        // Nothing was written: the FAA, its procedures and the observation stay pending on screen.
        if (!pendentes.Reconcile(erro))
            TFuncaoGeral::Mensagem(QStringLiteral("A triagem não foi gravada.\r\n") + erro.message());
        return false;
    }
    // Only after the database has committed may the datasets let go of their pending changes;
    // earlier, a failed commit would leave nothing to retry.
    pendentes.Commit();
    // The saved text becomes the new base of comparison, otherwise obsAlterada would keep
    // reporting a change.
    if (comObservacao) ObsPacienteCarregada = MemoObsPac->toPlainText();
    return true;
}

bool TfrmTriagem::gravaSomenteObservacao()
{
    try {
        TFuncaoConfig::ExecutaIsolado(*Conexao(),
                                      QStringLiteral("UPDATE PACIENTES SET OBSE_PACIENTES = ? WHERE CODI_PACIENTES = ?"),
                                      {MemoObsPac->toPlainText(), valor("PAC").toLongLong()});
    } catch (const DbError& erro) {
        TFuncaoGeral::Mensagem(QStringLiteral("A observação do paciente não foi gravada.\r\n") + erro.message());
        return false;
    }
    ObsPacienteCarregada = MemoObsPac->toPlainText();
    return true;
}

void TfrmTriagem::btnGravarClick()
{
    // Checked here as well because SalvaPendencias returns true before its own check when nothing
    // is pending, and the success message would then show with a required box blank.
    if (!verificaObrigatorios()) return;
    const QString numero = valor("COD");
    if (SalvaPendencias(false)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Triagem da FAA [") + numero + QStringLiteral("] gravada com sucesso."));
        LimpaCampos();
        edtNroFAA->setFocus(Qt::OtherFocusReason);
    }
    // Set whether the save worked or not: the next entry into edtCodServ proposes the user's own
    // professional again.
    PreencheProfissional = true;
}

void TfrmTriagem::btnFinalizarClick() { FinalizaAtendimento(); }

void TfrmTriagem::FinalizaAtendimento()
{
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         QStringLiteral("Deseja gravar e finalizar o atendimento? Esta operação não poderá ser desfeita."),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    const QString numero = valor("COD");
    editaFAA();
    // The flag is itself a pending change, so SalvaPendencias takes the full path with its checks
    // even if nothing else was touched.
    cdsTriagem->SetValue(QStringLiteral("FINALIZADO"), QStringLiteral("S"));
    btnFinalizar->setEnabled(false);
    if (SalvaPendencias(false)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Triagem da FAA [") + numero + QStringLiteral("] gravada com sucesso."));
        LimpaCampos();
        edtNroFAA->setFocus(Qt::OtherFocusReason);
        return;
    }
    // SalvaPendencias may have posted the row before it refused, so the row is put in edit again
    // to take back the flag and allow another try.
    editaFAA();
    cdsTriagem->SetValue(QStringLiteral("FINALIZADO"), QStringLiteral("N"));
    btnFinalizar->setEnabled(true);
}

void TfrmTriagem::btnCancelarClick()
{
    if (emEdicao()) cdsTriagem->Cancel();
    LimpaCampos();
    if (edtNroFAA->isEnabled()) edtNroFAA->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::LimpaCampos()
{
    // The screen only: the bound boxes show their fields again on the next move.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // The edit inside a combo box belongs to the combo, which is reset below through its
        // index.
        if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
        // Signals are held so that no change handler takes the clearing for typing; the former
        // state is then restored, whatever it was.
        const bool b = e->blockSignals(true);
        e->clear();
        e->blockSignals(b);
    }
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) {
        const bool b = m->blockSignals(true);
        m->clear();
        m->blockSignals(b);
    }
    // Index -1 means no choice, which verificaObrigatorios refuses for the character.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCurrentIndex(-1);
    // Closing the procedure list drops its unsaved rows.
    cdsProced->Close();
    // Must go together with the memo: an empty memo against the old text would look like an edited
    // observation and could be saved over the patient's.
    ObsPacienteCarregada.clear();
    m_horariosEditados = false;
    m_telaLimpa = true;
}

// ---------------------------------------------------------------- prints

void TfrmTriagem::btnImprimirFAAClick()
{
    if (!SalvaPendencias(false)) return;
    // SalvaPendencias also returns true when there is no FAA, hence the test of the empty code.
    const QString cod = valor("COD");
    if (cod.isEmpty()) return;
    ImprimeFAA(cod, valor("MED"), valor("ENFERM"), valor("PAC"), valor("UNID"), QString(), QString(), true);
}

void TfrmTriagem::btnImprimirIClick()
{
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
    // LimpaCampos closes the procedure list, and the report takes its rows from it.
    if (!cdsProced->Active()) abreProcedimentos();
    TfrmRelTriagem relatorio;
    relatorio.qrlTituloRel->Text = QStringLiteral("Relatório de Triagem");
    relatorio.Triagem = this;
    relatorio.qrpPrincipalBeforePrint();
    TFuncaoConfig::VisualizaRelatorio(relatorio.qrpPrincipal, cdsProced);
}

void TfrmTriagem::btnImprimirIIClick()
{
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
    ReportGenerator()->Imprimir(objectName(), btnImprimirII->objectName(), QString(), {QStringLiteral("COD")},
                                {valor("COD").toLongLong()});
}

void TfrmTriagem::ppmModeloIIPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), -1, ppmModeloII, btnImprimirII);
}

// ---------------------------------------------------------------- charts

void TfrmTriagem::abreGrafico(const QString& nome)
{
    TFuncaoConfig::AbreForm(nome, 0, 0, 0);
    QWidget* grafico = TFuncaoConfig::LocalizaForm(nome);
    const QString pac = valor("PAC");
    // The chart window is looked up by name after opening, so it can be null; without a patient it
    // stays open and empty.
    if (!grafico || pac.isEmpty()) return;
    if (auto* e = grafico->findChild<QLineEdit*>(QStringLiteral("edtCodPac"))) {
        e->setText(pac);
        // setText does not run the exit handler, so it is called by name, which needs no header of
        // the chart's class. The direct connection runs it before this method returns.
        QMetaObject::invokeMethod(grafico, "edtCodPacExit", Qt::DirectConnection);
    }
}

void TfrmTriagem::btnGraficoClick() { abreGrafico(QStringLiteral("frmGraficoTriagem")); }

void TfrmTriagem::btnPressaoClick() { abreGrafico(QStringLiteral("frmGraficoPressao")); }
