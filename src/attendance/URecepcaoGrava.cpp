// The reception's checks, its save (all or nothing, through TGravacaoFAA),
// its buttons and the deletion of an FAA with the delete mode.
#include "URecepcao.h"

#include "Abort.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UExclusaoFAA.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UGravacaoFAA.h"
#include "URecepcaoRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

// ---------------------------------------------------------------- checks

bool TfrmRecepcao::ValidaCampos()
{
    // 1.
    if (dbedtNomeUnid->text().trimmed().isEmpty() && valor("NFAN").trimmed().isEmpty()) {
        // True means a check failed and the save must stop, the opposite sense of
        // ValidaCadastroPaciente; SalvaPendencias relies on this. The first failure shows its
        // message and ends the checks, so their order decides which one the user sees.
        TFuncaoGeral::Mensagem(QStringLiteral("Código da unidade de saude inválido."), dbedtCodUnid);
        return true;
    }
    // 2. and 3.
    if (edtNomeMed->text().trimmed().isEmpty() && !dbedtCodMed->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Profissional (Consulta) inválido."), dbedtCodMed);
        return true;
    }
    if (edtNomeEnf->text().trimmed().isEmpty() && !dbedtCodEnf->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Profissional (Enfermagem) inválido"), dbedtCodEnf);
        return true;
    }
    // 4.
    if (valor("PAC").trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do paciente inválido."), dbedtCodPac);
        return true;
    }
    // 5.
    const QDate data = cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate();
    // Up to three days past the session date is accepted: with a session on day 10, day 13 passes
    // (13 - 3 is not greater than 10) and day 14 is refused. An empty date is refused by isValid.
    if (!data.isValid() || data.addDays(-3) > dataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data não pode ser maior que data atual."), dbedtDataFAA);
        return true;
    }
    // 6.
    if (!emEdicao()) return false;
    // 7.
    if (valor("UNID").isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Unidade não preenchida."));
        return true;
    }
    // 8.
    if (!valor("MOT").trimmed().isEmpty()) return false;
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Recepcao_Motivo"), QStringLiteral("F")) != QLatin1String("S")) {
        // The motive is optional unless the setting is S, and a single space is then stored. The
        // write needs an open edit or insert, which step 6 has ensured.
        cdsAtendNovo->SetValue(QStringLiteral("MOT"), QStringLiteral(" "));
        return false;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("O Motivo de Atendimento é obrigatório na Recepção"), dbmemMotivo);
    return true;
}

// True means the registration is complete. The rules in FaltasCadastroPaciente build the list of
// missing data, and an empty list is the pass.
bool TfrmRecepcao::ValidaCadastroPaciente(const QString& paciente)
{
    const auto linhas = Conexao()->select(
        QStringLiteral("SELECT NSUS, RACA, COD_ETNIA, NASC_PACIENTES, NMAE_PACIENTES, COD_MUNICIPIO_NASC, "
                       "SEXO_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = ?"),
        {paciente.toLongLong()});
    TRecepcaoRegras::TCadastroPaciente c;
    // When the patient has no row, c keeps its initial values and is still judged by the same
    // rules.
    if (!linhas.isEmpty()) {
        const auto& p = linhas[0];
        c.cartaoSus = p[0].toString();
        c.raca = p[1].toString();
        // Ethnicity, birth municipality and sex count as present when the column is not null;
        // their content is not looked at here.
        c.temEtnia = !p[2].isNull();
        c.nascimento = p[3].toDate();
        c.nomeMae = p[4].toString();
        c.temMunicipioNasc = !p[5].isNull();
        c.temSexo = !p[6].isNull();
    }
    // The time comes from the database server, so the result does not depend on the workstation's
    // clock.
    const QDateTime agora = Conexao()->selectValue(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    const QString faltas = TRecepcaoRegras::FaltasCadastroPaciente(c, IntegracaoEsus == QLatin1String("S"), agora);
    if (faltas.isEmpty()) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("O cadastro deste paciente está incompleto. ") + QStringLiteral("\r\n")
                           + QStringLiteral("É necessário preencher os dados faltantes abaixo:") + QStringLiteral("\r\n")
                           + faltas);
    return false;
}

// ---------------------------------------------------------------- save

bool TfrmRecepcao::marcasAlteradas()
{
    // A procedure of a saved FAA ticked or unticked is a change to save (its row is written or deleted).
    if (novaFAA()) return false;
    for (TClientDataSet* lista : {cdsProcMed, cdsProcEnf}) {
        if (!lista->Active() || lista->IsEmpty()) continue;
        // A tick still being edited must be posted first, or the row loop below would compare the
        // previous value.
        lista->CheckBrowseMode();
        const TField* marca = lista->FindField(QStringLiteral("MARCA"));
        const TField* gravado = lista->FindField(QStringLiteral("GRAVADO"));
        if (!marca || !gravado) continue;
        for (int r = 0; r < lista->RecordCount(); ++r)
            if ((lista->RowValue(r, marca->Index()).toString() == QLatin1String("S"))
                != (lista->RowValue(r, gravado->Index()).toString() == QLatin1String("S")))
                return true;
    }
    return false;
}

// Not a pure test: an edit without changes and an insert without a patient are cancelled on the
// way. True therefore leaves the FAA out of edit and insert, with nothing to save.
bool TfrmRecepcao::semAlteracaoPendente()
{
    for (TClientDataSet* ds : {cdsCondAvaliada, cdsCondutaAtend, cdsCondutaOdonto, cdsVigilancia})
        if (ds->Active() && ds->ChangeCount() > 0) return false;
    if (marcasAlteradas()) return false;
    // A saved FAA put into edit without a change is shown unchanged.
    if (cdsAtendNovo->State() == TDataSetState::dsEdit) {
        bool alterado = false;
        // Only fields with InUpdate set count, so a difference in a display or calculated value
        // alone does not keep the edit open.
        for (const auto& f : cdsAtendNovo->Fields())
            if (f->InUpdate && f->Value() != f->OldValue()) alterado = true;
        if (!alterado) cdsAtendNovo->Cancel();
    }
    const TDataSetState estado = cdsAtendNovo->State();
    if (estado == TDataSetState::dsEdit) return false;
    // The open insert is itself discounted: in dsInsert a ChangeCount of 1 gives 0 and goes on to
    // the patient test, while 2 gives 1 and means an earlier change is still pending.
    if (cdsAtendNovo->ChangeCount() - (estado == TDataSetState::dsInsert ? 1 : 0) > 0) return false;
    if (estado == TDataSetState::dsInsert) {
        // The patient decides whether a new FAA is worth keeping. Without one the insert is
        // dropped, whatever else was filled in.
        if (!valor("PAC").isEmpty()) return false;
        cdsAtendNovo->Cancel();
    }
    return true;
}

void TfrmRecepcao::restauraGravado()
{
    // Every change of the window is dropped; the FAA returns to what is stored.
    if (emEdicao()) cdsAtendNovo->Cancel();
    // Cancel ends only the record being edited; changes already posted stay in the dataset's log
    // until CancelUpdates drops them.
    cdsAtendNovo->CancelUpdates();
    for (TClientDataSet* ds : {cdsCondAvaliada, cdsCondutaAtend, cdsCondutaOdonto, cdsVigilancia})
        if (ds->Active()) ds->CancelUpdates();
    m_substituidos.clear();
    // Runs the scroll handler by hand so that the window follows the restored record.
    cdsAtendNovoAfterScroll();
}

// True means the caller may go on, not that something was written: it also covers nothing pending,
// an answer of No and changes thrown away. Gravou alone tells that a save took place. False keeps
// the window on the record with its changes.
bool TfrmRecepcao::SalvaPendencias(bool Pergunta)
{
    // 1.
    Gravou = false;
    if (!cdsAtendNovo->Active()) return true;
    // 2.
    if (semAlteracaoPendente()) return true;
    // 3.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        restauraGravado();
        return true;
    }
    // 4.
    const bool nova = novaFAA();
    // The value of nova is taken before the steps that edit the record, and every later step uses
    // this same answer.
    if (!nova && cdsAtendNovo->State() == TDataSetState::dsEdit) {
        // With DiasAltera 7 and a session on day 20, day 13 may still be altered and day 12 may
        // not. The refusal returns false, so the typed changes stay on screen.
        if (cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate() < dataSessao().addDays(-DiasAltera)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido alterar FAA de mais de ") + QString::number(DiasAltera)
                                       + QStringLiteral(" dias atrás"),
                                   dbedtDataFAA);
            return false;
        }
        // Only the value N forbids the change. Here the edit is undone and true returned, so the
        // caller goes on with Gravou still false.
        if (TFuncaoConfig::LeConfigAux(QStringLiteral("Altera_FAA_Gravada"), QStringLiteral("F")) == QLatin1String("N")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Usuário sem permissão para alterar FAA"));
            restauraGravado();
            return true;
        }
    }
    // 5.
    editaFAA();
    // The FAA's unit must be one the session may record, whatever reached the record.
    if (!TRecepcaoRegras::UnidadePermitida(valor("UNID"))) {
        TField* unid = cdsAtendNovo->FieldByName(QStringLiteral("UNID"));
        // A refused unit is replaced before returning: a new FAA gets the session's unit, or 0
        // without dmConexao, and a saved one gets back its stored unit. The exit handler then runs
        // as if the user had left the field.
        unid->SetValue(nova ? QVariant(dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0) : unid->OldValue());
        dbedtCodUnidExit();
        TFuncaoGeral::Mensagem(QStringLiteral("Código da unidade de saude inválido."));
        return false;
    }
    // 7.
    if (IntegracaoEsus == QLatin1String("S") && ValidaInfoEsus == QLatin1String("S") && !ValidaAtencaoBasica())
        return false;
    // 8. to 11.
    if (ValidaCampos()) return false;
    // From here on the checks return true for success, unlike ValidaCampos above.
    if (!ValidaIdadeSexoProcedimentos()) return false;
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Obrig_dado_pac_recep"), QStringLiteral("F")) == QLatin1String("S")
        && !ValidaCadastroPaciente(valor("PAC")))
        return false;
    if (!ProcessaProcedMedico(true) || !ProcessaProcedEnfermagem(true)) return false;
    // 12.
    const QDate data = cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate();
    // The competence is year and month as one number: month 3 of 2024 gives the text 202403 and
    // the integer 202403 in COMP.
    const QString competencia = data.toString(QStringLiteral("yyyyMM"));
    cdsAtendNovo->SetValue(QStringLiteral("COMP"), competencia.toInt());
    // 13.
    if (!nova && TFuncaoLocal::CompetenciaBPAEncerrada(valor("UNID"), competencia, true)) {
        // A saved FAA in a closed competence cannot change, so everything is restored, including
        // the COMP just set, and the caller continues without a save.
        restauraGravado();
        return true;
    }
    // 18.
    const int convenio = cboxConvenios->currentIndex();
    // The combo index is also the index in CodigosConvenios, so both must keep the same order.
    // With nothing selected (-1) the field is left as it was; code 0 is stored as null.
    if (convenio >= 0 && convenio < CodigosConvenios.size()) {
        const qint64 cod = CodigosConvenios.at(convenio).toLongLong();
        cdsAtendNovo->SetValue(QStringLiteral("CONVENIO_COD"), cod == 0 ? QVariant() : QVariant(cod));
    }
    // 14. to 21. in one transaction.
    TGravacaoFAA gravacao;
    gravacao.Atendimento = cdsAtendNovo;
    for (TClientDataSet* ds : {cdsCondutaAtend, cdsCondutaOdonto, cdsCondAvaliada, cdsVigilancia})
        if (ds->Active()) gravacao.ListasEsus << ds;
    gravacao.Motivo = valor("MOT");
    gravacao.Paciente = valor("PAC").toLongLong();
    gravacao.Matricula = cdsAtendNovo->Value(QStringLiteral("MATRIC"));
    gravacao.Usuario = dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0;
    gravacao.ProfissionaisSubstituidos = m_substituidos;
    gravacao.NaMesmaTransacao = GravaNaTransacaoFAA;
    // Sorts the rows of one procedure list into those to record and those to remove, all under the
    // professional held in the given field.
    const auto junta = [&](TClientDataSet* lista, const char* campo) {
        const qint64 prof = valor(campo).toLongLong();
        // An empty professional field converts to 0, and the list then contributes nothing.
        if (prof <= 0 || !lista->Active()) return;
        lista->CheckBrowseMode();
        const int marca = lista->FieldByName(QStringLiteral("MARCA"))->Index();
        const int cod = lista->FieldByName(QStringLiteral("COD"))->Index();
        const int cbo = lista->FieldByName(QStringLiteral("CBO"))->Index();
        const int serv = lista->FieldByName(QStringLiteral("ID_SERVICO"))->Index();
        const int clas = lista->FieldByName(QStringLiteral("ID_CLASSIFICACAO"))->Index();
        const int gravado = lista->FieldByName(QStringLiteral("GRAVADO"))->Index();
        for (int r = 0; r < lista->RecordCount(); ++r) {
            TProcedimentoFAA p{lista->RowValue(r, cod).toString(), lista->RowValue(r, cbo).toString(), prof,
                               lista->RowValue(r, serv).toString(), lista->RowValue(r, clas).toString()};
            // For a saved FAA, MARCA S goes to Procedimentos whether or not it was stored before;
            // MARCA N with GRAVADO S goes to ProcedimentosDesmarcados; N with N goes to neither.
            if (lista->RowValue(r, marca).toString() == QLatin1String("S")) gravacao.Procedimentos << p;
            else if (!nova && lista->RowValue(r, gravado).toString() == QLatin1String("S"))
                gravacao.ProcedimentosDesmarcados << p;
        }
    };
    junta(cdsProcMed, "MED");
    junta(cdsProcEnf, "ENFERM");
    try {
        // On a false result or a DbError the method leaves before the cleanup below, so the ticks
        // and substituted professionals remain for another try.
        if (!gravacao.Grava(*Conexao())) return false;
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\r")
                               + e.message());
        return false;
    }
    // 22.
    m_substituidos.clear();
    cdsProcMed->Close();
    cdsProcEnf->Close();
    Gravou = true;
    return true;
}

// ---------------------------------------------------------------- buttons

void TfrmRecepcao::btnGravarClick()
{
    // The field being typed in is left first (its exit runs).
    if (QWidget* w = focusWidget(); w && w != btnGravar) btnGravar->setFocus(Qt::OtherFocusReason);
    // 1.
    if (cboxCarater->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informar o caráter de atendimento."), cboxCarater);
        return;
    }
    // 2.
    const QString obs = dbmemObsPaciente->toPlainText();
    // Compared before the save, because SalvaPendencias may cancel or restore the record, and PAC
    // would then no longer be the patient the note was typed for.
    const bool obsAlterada = obs != m_obsOriginal && !valor("PAC").isEmpty();
    const QString paciente = valor("PAC");
    {
        // The inner block ends this object's life before the note is updated and the FAA printed.
        TFuncaoConfig::TJanelaEmAcao janela(this);
        if (!SalvaPendencias(false)) return;
    }
    // 3.
    if (obsAlterada && Gravou)
        TFuncaoConfig::ExecutaComando(QStringLiteral("UPDATE PACIENTES SET OBSE_PACIENTES = ? WHERE CODI_PACIENTES = ?"),
                                      true, {obs, paciente.toLongLong()});
    // 4.
    if (ChkImprimeFAA->isChecked() && Gravou && !valor("COD").isEmpty() && ImprimeFAA)
        ImprimeFAA({valor("COD"), valor("MED"), valor("ENFERM"), false, cboxConvenios->currentText(),
                    edtModeloFAA->text(), valor("UNID"), valor("PAC")});
    // 5.
    NovaFAA();
    dbedtCodPac->setFocus(Qt::OtherFocusReason);
}

void TfrmRecepcao::btnImprimirClick()
{
    {
        TFuncaoConfig::TJanelaEmAcao janela(this);
        if (!SalvaPendencias(false)) return;
    }
    // Gravou is not required here, unlike in btnGravarClick, so a stored FAA without changes can
    // be printed again.
    if (!valor("COD").isEmpty() && ImprimeFAA)
        ImprimeFAA({valor("COD"), valor("MED"), valor("ENFERM"), true, cboxConvenios->currentText(),
                    edtModeloFAA->text(), valor("UNID"), valor("PAC")});
    NovaFAA();
}

void TfrmRecepcao::btnCancelarClick() { CancelaFAA(); }

void TfrmRecepcao::CancelaFAA()
{
    // Drops the same changes as restauraGravado, without asking, but ends on a new FAA instead of
    // showing the stored one.
    if (emEdicao()) cdsAtendNovo->Cancel();
    cdsAtendNovo->CancelUpdates();
    for (TClientDataSet* ds : {cdsCondAvaliada, cdsCondutaAtend, cdsCondutaOdonto, cdsVigilancia})
        if (ds->Active()) ds->CancelUpdates();
    m_substituidos.clear();
    NovaFAA();
}

void TfrmRecepcao::btnFecharClick()
{
    // Any result other than 1 makes ExcluiFAA report that nothing was deleted.
    ResultadoModal = 11;
    fechaJanela();
}

void TfrmRecepcao::ChkImprimeFAAClick()
{
    try {
        // MATCHING on user and field updates the existing row or inserts it, so repeated clicks do
        // not add rows. A failure only shows a message and the box keeps its new state.
        TFuncaoConfig::ExecutaIsolado(*Conexao(),
                                      QStringLiteral("UPDATE OR INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG) "
                                                     "VALUES (?, 'Impress_Recepcao', ?) MATCHING (USUARIOS, CAMPO)"),
                                      {dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0,
                                       ChkImprimeFAA->isChecked() ? QStringLiteral("S") : QStringLiteral("N")});
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao tentar gravar configuração do usuário."));
    }
}

// ---------------------------------------------------------------- deletion

void TfrmRecepcao::btnExcluirClick()
{
    if (!cdsAtendNovo->Active() || cdsAtendNovo->IsEmpty()) return;
    // A refusal leaves through Abort, which raises EAbort, so the lines below run only after a
    // completed deletion.
    ExcluiAtendimento();
    if (ModoUnicaFAA) {
        ResultadoModal = 1;
        fechaJanela();
        return;
    }
    NovaFAA();
}

void TfrmRecepcao::ExcluiAtendimento()
{
    // 1.
    const QDate data = cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate();
    const QString limite = TExclusaoFAA::MensagemLimiteDias(data, dataSessao(), DiasExclui);
    // An empty text means the FAA is within the DiasExclui limit.
    if (!limite.isEmpty()) {
        TFuncaoGeral::Mensagem(limite, dbedtDataFAA);
        Abort();
    }
    // 2. A new FAA has no number of its own yet.
    if (novaFAA() || valor("COD").isEmpty()) Abort();
    // 3.
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), TExclusaoFAA::PerguntaExclusao(),
                         mbYes | mbNo, mbNo)
        != mbYes)
        Abort();
    // 4. to 7.
    const qint64 cod = valor("COD").toLongLong();
    if (emEdicao()) cdsAtendNovo->Cancel();
    // TransacaoExclusao is the one ExcluiFAA received from its caller, so the deletion can take
    // part in the caller's work.
    if (!TExclusaoFAA::Exclui(*Conexao(), TransacaoExclusao, cod)) Abort();
    AbreLista();
}

void TfrmRecepcao::WMExcluiAoAbrir()
{
    // Acts only in a window prepared by ExcluiFAA with a positive code.
    if (CodFAAExclusao <= 0) return;
    try {
        // The deletion is tried at once. If it is refused or declined, EAbort is swallowed and the
        // window stays open, where the user can press the delete button again or close it. Other
        // exceptions pass through.
        ExcluiAtendimento();
        ResultadoModal = 1;
        fechaJanela();
        return;
    } catch (const EAbort&) {
    }
    if (AoExibirExclusao) AoExibirExclusao(*this);
}

// Shows one FAA in a window of its own and returns true only when that window closed with result
// 1, set after a deletion.
bool TfrmRecepcao::ExcluiFAA(qint64 code, QWidget* owner, DbTransaction* transacao)
{
    // 1.
    auto* f = new TfrmRecepcao(owner);
    // Qt::Window keeps it a separate window although it has a parent; otherwise it would be
    // embedded in the owner.
    if (owner) f->setParent(owner, Qt::Window);
    f->FormStyle = fsNormal;
    f->ModoUnicaFAA = true;
    f->CodFAAExclusao = code;
    f->TransacaoExclusao = transacao;
    // 2.
    for (QWidget* w : std::initializer_list<QWidget*>{f->btnImprimir, f->btnCancelar, f->btnGravar, f->BtnFirst,
                                                      f->BtnPrior, f->BtnNext, f->BtnLast, f->SpdPesquisaFaa})
        w->hide();
    f->gbxFAA->setEnabled(false);
    f->dbedtCodigo->setEnabled(false);
    f->btnFechar->setText(QStringLiteral("Cancelar"));
    f->btnExcluir->setDefault(true);
    // 3.
    bool resultado = false;
    try {
        f->AbreLista();
        // Locate also makes this FAA the current record, the one ExcluiAtendimento reads. If the
        // code is not found, the window is never shown and the result is false.
        if (f->cdsAtendNovo->Locate(QStringLiteral("COD"), code)) {
            // 4. to 6.
            TFuncaoConfig::MostraModal(f, false);
            // The result is read from the form after it closes, so the form must still exist; it
            // is deleted below, or in the catch before the exception goes on.
            resultado = f->ResultadoModal == 1;
        }
    } catch (...) {
        delete f;
        throw;
    }
    delete f;
    return resultado;
}
