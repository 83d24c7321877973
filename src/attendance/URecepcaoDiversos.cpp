// Reason with completion, agreement, vital signs, unit and the patient's
// context (search, registers, programs, history) of the reception.
#include "URecepcao.h"

#include "Abort.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URecepcaoRegras.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

// ---------------------------------------------------------------- agreement

void TfrmRecepcao::CarregaConvenios(const QString& paciente)
{
    // The combo and CodigosConvenios are parallel lists: cboxConveniosClick looks up the code by
    // the combo's index. Both are emptied together here and filled together below, so neither an
    // early return nor a failed query leaves names without their codes.
    cboxConvenios->clear();
    CodigosConvenios.clear();
    try {
        // The agreement table is read once and stays open, so a change of patient only costs the
        // query on PACIENTE_CONVENIO.
        if (!cdsConvenios->Active()) {
            cdsConvenios->CommandText = QStringLiteral(" SELECT C.COD, C.NOME FROM CONVENIOS C ");
            cdsConvenios->Open();
        }
        const auto codigos = Conexao()->select(
            QStringLiteral("SELECT CONVENIO_COD FROM PACIENTE_CONVENIO WHERE PACIENTE_COD = ?"),
            {paciente.trimmed().isEmpty() ? qint64(-1) : paciente.trimmed().toLongLong()});
        QStringList doPaciente;
        for (const auto& r : codigos) doPaciente << r[0].toString();
        QStringList nomes, cods;
        for (int r = 0; r < cdsConvenios->RecordCount(); ++r) {
            const QString cod = cdsConvenios->RowValue(r, 0).toString();
            // The loop goes over CONVENIOS and not over the patient's rows, so a code the patient
            // holds twice gives one entry and a code without a CONVENIOS row gives none. With
            // patient codes 5, 3 and 5 and a table holding 3 and 4, only 3 is offered.
            if (!doPaciente.contains(cod) || cods.contains(cod)) continue;
            cods << cod;
            nomes << cdsConvenios->RowValue(r, 1).toString();
        }
        // A patient without agreements gets an empty combo, without even the "Nenhum" entry.
        if (cods.isEmpty()) return;
        cboxConvenios->addItem(QStringLiteral("Nenhum"));
        CodigosConvenios << QStringLiteral("0");
        cboxConvenios->addItems(nomes);
        CodigosConvenios << cods;
        // Adding to an empty combo selects its first entry. Going back to -1 keeps "Nenhum" from
        // looking like a choice already made.
        cboxConvenios->setCurrentIndex(-1);
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
    }
}

void TfrmRecepcao::cboxConveniosClick()
{
    editaFAA();
    lblCategoria->clear();
    const int i = cboxConvenios->currentIndex();
    // The index is -1 while nothing is selected, and the list of codes is empty for a patient
    // without agreements.
    if (i < 0 || i >= CodigosConvenios.size()) return;
    // The choice is a change of the FAA at once: a saved FAA whose only change
    // is its agreement is saved, not taken for unchanged.
    const qint64 cod = CodigosConvenios.at(i).toLongLong();
    // Code 0 belongs to "Nenhum" and is stored as null. With the codes 0, 3 and 8, index 0 clears
    // CONVENIO_COD and index 2 stores 8.
    if (emEdicao()) cdsAtendNovo->SetValue(QStringLiteral("CONVENIO_COD"), cod == 0 ? QVariant() : QVariant(cod));
    const QString cat = Conexao()
                            ->selectValue(QStringLiteral("SELECT CATEGORIA FROM PACIENTE_CONVENIO WHERE PACIENTE_COD = ? "
                                                         "AND CONVENIO_COD = ?"),
                                          {valor("PAC").toLongLong(), CodigosConvenios.at(i).toLongLong()})
                            .toString();
    // The category belongs to the pair of patient and agreement. The label was cleared on entry,
    // so it stays blank when the pair has none.
    if (!cat.trimmed().isEmpty()) lblCategoria->setText(QStringLiteral("Categ.: ") + cat);
}

// ---------------------------------------------------------------- reason

void TfrmRecepcao::CompletaMotivo()
{
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("FAA_Sugere_Motivo"), QStringLiteral("F")) == QLatin1String("S")) return;
    const QString texto = dbmemMotivo->toPlainText();
    // Completion starts at the second character; a single letter is left as typed.
    if (texto.size() < 2) return;
    const int caret = dbmemMotivo->textCursor().position();
    // Only the text before the caret is searched, because what follows it can be the tail of an
    // earlier completion. After "do" was completed to "dor", typing "r" gives "dorr" with the
    // caret at 3, and the prefix is again "dor".
    const QString prefixo = texto.left(caret);
    const QString achado = Conexao()
                               ->selectValue(QStringLiteral("SELECT FIRST 1 DESCR FROM MOTIVOS WHERE DESCR LIKE ? "
                                                            "ORDER BY DESCR"),
                                             {prefixo + QLatin1Char('%')})
                               .toString();
    editaFAA();
    // A "%" or "_" typed by the user acts as a wildcard in the LIKE, so a row can match without
    // beginning with the typed text. startsWith accepts only a reason that really extends the
    // prefix, with the same case.
    const QString mostrado = !achado.isEmpty() && achado.startsWith(prefixo) ? achado : prefixo;
    cdsAtendNovo->SetValue(QStringLiteral("MOT"), mostrado);
    // setPlainText moves the caret to the start, so it is skipped when the text is already right,
    // and the caret is then put back behind what the user typed.
    if (dbmemMotivo->toPlainText() != mostrado) dbmemMotivo->setPlainText(mostrado);
    QTextCursor c = dbmemMotivo->textCursor();
    c.setPosition(std::min<int>(int(prefixo.size()), int(mostrado.size())));
    dbmemMotivo->setTextCursor(c);
}

void TfrmRecepcao::spbtnPesqMotivoClick()
{
    FocaMotivo();
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Descr"), QStringLiteral("Motivo de Atendimento"), QString(), 400);
    const QString motivo = pesquisa.Pesquisa(QStringLiteral("Motivo de Atendimento"), QStringLiteral("Descr"),
                                             QStringLiteral("Descr"),
                                             QStringLiteral("Select Descr from Motivos order by Descr"), false);
    // An empty result leaves the FAA untouched, and it is not put into edit mode.
    if (motivo.isEmpty()) return;
    editaFAA();
    cdsAtendNovo->SetValue(QStringLiteral("MOT"), motivo);
    dbedtCodMed->setFocus(Qt::OtherFocusReason);
}

void TfrmRecepcao::spbtnCriaMotivoClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmMotivosFAA"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

void TfrmRecepcao::FocaMotivo()
{
    if (dbmemMotivo->isEnabled() && dbmemMotivo->isVisibleTo(this)) dbmemMotivo->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- vital signs

void TfrmRecepcao::mostraIMC()
{
    edtIMC->setText(TFuncaoLocal::CalculaIMC(dbedtPeso->text(), dbedtAltura->text()));
}

void TfrmRecepcao::dbedtPesoExit()
{
    if (dbedtPeso->text().trimmed().isEmpty()) return;
    const QString aviso = TRecepcaoRegras::MensagemPeso(dbedtPeso->text());
    // The weight warning does not stop the calculation, unlike the height's in dbedtAlturaExit,
    // which returns before the index is updated.
    if (!aviso.isEmpty()) TFuncaoGeral::Mensagem(aviso);
    mostraIMC();
}

void TfrmRecepcao::dbedtAlturaExit()
{
    if (dbedtAltura->text().trimmed().isEmpty()) return;
    const QString aviso = TRecepcaoRegras::MensagemAltura(dbedtAltura->text());
    if (!aviso.isEmpty()) {
        // The height field is passed along with the message, and the index on screen keeps its
        // former value until a height without a warning is entered.
        TFuncaoGeral::Mensagem(aviso, dbedtAltura);
        return;
    }
    mostraIMC();
}

void TfrmRecepcao::btnGraficoClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmGraficoTriagem"), 0, 0, 0);
    QWidget* grafico = TFuncaoConfig::LocalizaForm(QStringLiteral("frmGraficoTriagem"));
    const QString pac = valor("PAC");
    // The chart window has been opened by now, even without a patient; only the filling in of the
    // patient is skipped.
    if (!grafico || pac.isEmpty()) return;
    if (auto* e = grafico->findChild<QLineEdit*>(QStringLiteral("edtCodPac"))) {
        e->setText(pac);
        // The chart window is known only by name here, so its exit handler is called through the
        // meta-object system. Setting the text does not move the focus, so the handler has to be
        // called explicitly, and the direct connection runs it before this method returns.
        QMetaObject::invokeMethod(grafico, "edtCodPacExit", Qt::DirectConnection);
    }
}

// ---------------------------------------------------------------- unit

void TfrmRecepcao::dbedtCodUnidExit()
{
    dbedtNomeUnid->clear();
    const QString unid = valor("UNID");
    if (unid.isEmpty()) return;
    const auto linhas = Conexao()->select(QStringLiteral("SELECT NFAN, RAZAO FROM UPS WHERE COD = ?"), {unid.toLongLong()});
    if (linhas.isEmpty()) return;
    const QString nome = linhas[0][0].toString();
    // While the FAA is being edited the name goes into its NFAN field. Otherwise only the edit's
    // text is set, so that looking at a saved FAA does not change it.
    if (emEdicao()) cdsAtendNovo->SetValue(QStringLiteral("NFAN"), nome);
    else dbedtNomeUnid->setText(nome);
    dbedtCodigo->setToolTip(unid + QStringLiteral(" - ") + nome);
}

// ---------------------------------------------------------------- patient context

void TfrmRecepcao::spbtnPesqPacClick()
{
    if (!dbedtCodPac->isEnabled()) return;
    // The focus has to be in the patient field before the search, or the FocaMotivo at the end
    // would not make that field lose it.
    dbedtCodPac->setFocus(Qt::OtherFocusReason);
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    editaFAA();
    cdsAtendNovo->SetValue(QStringLiteral("PAC"), codigo.toLongLong());
    // Leaving the patient field runs the patient entry.
    FocaMotivo();
}

void TfrmRecepcao::spbtnCriaPacClick()
{
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), true, TRet_Pac::OrigemRecepcao, cdsAtendNovo);
    FocaMotivo();
}

void TfrmRecepcao::sbtCadPacienteClick()
{
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), false, TRet_Pac::OrigemRecepcao, cdsAtendNovo);
    FocaMotivo();
}

void TfrmRecepcao::AbreProgramas()
{
    const QString pac = cdsAtendNovo->Active() ? valor("PAC") : QString();
    cdsProgramas->Close();
    cdsProgramas->CommandText = QStringLiteral("select pr.NOME_PROGRAMA from PACIENTESXPROGRAMAS pp join PROGRAMAS pr on "
                                               "pr.CODI_PROGRAMA = pp.CODI_PROGRAMA where pp.CODI_PACIENTE = ? "
                                               "order by pr.NOME_PROGRAMA");
    // Without a patient the query runs with -1, so the grid is emptied instead of keeping the
    // previous patient's programs.
    cdsProgramas->SetParams({pac.isEmpty() ? qint64(-1) : pac.toLongLong()});
    cdsProgramas->Open();
}

void TfrmRecepcao::btnHistorAtendClick()
{
    // The key is set before the window is opened, so it is already in place while the window is
    // being created. For patient 123 it is "FAA-123"; btnHistorAgendClick opens the same window
    // with "AGE-123".
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("FAA-") + valor("PAC");
    TFuncaoConfig::AbreForm(QStringLiteral("frmHistoricoPaciente"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

void TfrmRecepcao::btnHistorAgendClick()
{
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("AGE-") + valor("PAC");
    TFuncaoConfig::AbreForm(QStringLiteral("frmHistoricoPaciente"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}
