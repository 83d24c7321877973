// Benefit grants: the patient block, the item entry, the value block, and
// the save, cancel and delete of a grant.
#include "UMovBeneficios.h"

#include "Abort.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UNumEdit.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTextDocument>

#include <cmath>

namespace {
// CODIGO_CAB is the key of the header. The items carry the same field, and gravaNoBanco brings
// both to the same number for a new grant.
const QString CodigoCab = QStringLiteral("CODIGO_CAB");
const QString CodigoPaciente = QStringLiteral("CODIGO_PACIENTE");
// EDITANDO holds "T" on the item whose values were taken back into the entry fields and "F" once
// BtnAddItemClick has stored it. EditaItem refuses to start while some row still has "T".
const QString Editando = QStringLiteral("EDITANDO");

// Turns an amount into a whole number of ten-thousandths, so that amounts are rounded and compared
// at four decimals: 12.34 becomes 123400. Halves round away from zero.
qint64 moeda(double v) { return qint64(std::llround(v * 10000.0)); }
double deMoeda(qint64 v) { return double(v) / 10000.0; }
// Rounds to two decimals: 12.4875 becomes 12.49.
double centavos(double v) { return double(std::llround(v * 100.0)) / 100.0; }

// Keeps the digits and drops the rest, so "12345-678" becomes "12345678". Text without digits
// gives an empty string.
QString soDigitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

// A code typed in a box, or null.
QVariant codigoOuNulo(const QString& texto)
{
    // Blank text and text with a letter in it, such as "12a", fail the conversion and give null. A
    // typed 0 is a number and stays 0.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Blank or space-only text becomes a database null, so no column receives an empty string through
// here. Other text is trimmed.
QVariant textoOuNulo(const QString& texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed()); }

// The session date wins over the machine's clock. The clock is used only while dmGeral is absent
// or its date is not valid.
QDate hojeSessao()
{
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

// Only an explicit Yes returns true. An answer other than Yes counts as No.
bool pergunta(const QString& texto)
{
    return Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), texto, mbYes | mbNo) == mbYes;
}
} // namespace

// ---------------------------------------------------------------- patient block

void TFrmMovBeneficios::limpaPaciente()
{
    // Empties the block but leaves the code box dbedtCodPac alone. Forgetting the loaded code here
    // means that m_pacienteCarregado never names a patient whose data is no longer shown.
    m_pacienteCarregado.clear();
    for (QLineEdit* e : {edtNomePac, edtNascimento, edtIdade, edtBolsaFam, edtCodBairro, edtNomeBairro, edtCodRua, edtNomeRua,
                         edtCep, edtNumero, edtFone, edtCelular, edtNFil, edtNomeMae, edtNomePai, edtCPF})
        e->clear();
    memStatusFin->setPlainText(QString());
    // The modified flag of this document is how the form knows that the user typed in the memo. It
    // is reset after a fill by code, which must not count as an edit.
    memStatusFin->document()->setModified(false);
}

// Fills the block from the patient's row. The block is emptied first, so a blank, non-numeric or
// unknown code leaves empty boxes and not the data of the patient before.
void TFrmMovBeneficios::carregaPaciente()
{
    limpaPaciente();
    // Recorded before the lookup, so that a code that finds no one also counts as loaded.
    // dbedtCodPacExit compares with this text to tell whether the patient has changed.
    m_pacienteCarregado = dbedtCodPac->text().trimmed();
    bool ok = false;
    const qint64 codigo = dbedtCodPac->text().trimmed().toLongLong(&ok);
    if (!ok || !Conexao()) return;
    // The values below are read by position, so the column list and the p.value indexes must
    // change together. Fone2 is at 11 and goes to the mobile box, fone_pacientes is at 12 and goes
    // to the phone box.
    const auto r = Conexao()->select(
        QStringLiteral("select nome_pacientes, nasc_pacientes, StatusFin, BolsaFam, Codi_Bairros, Codi_Ruas, cpf, "
                       "CEPE_pacientes, Nume_pacientes, NPai_pacientes, NMae_pacientes, Fone2, fone_pacientes, "
                       "nfil_Pacientes from pacientes where codi_pacientes = ?"),
        {codigo});
    if (r.isEmpty()) return;
    const QVariantList& p = r.first();
    edtNomePac->setText(p.value(0).toString());
    const QDate nascimento = p.value(1).toDate();
    if (nascimento.isValid()) {
        edtNascimento->setText(nascimento.toString(QStringLiteral("dd/MM/yyyy")));
        TFuncaoGeral::MostraIdade(edtIdade, nascimento, hojeSessao());
    }
    memStatusFin->setPlainText(p.value(2).toString());
    memStatusFin->document()->setModified(false);
    edtBolsaFam->setText(p.value(3).toString());
    edtCodBairro->setText(p.value(4).toString());
    edtCodRua->setText(p.value(5).toString());
    const QString cpf = p.value(6).toString();
    // Only a value of exactly 11 characters is shown, with its punctuation put in: "12345678901"
    // becomes "123.456.789-01". With another length the box stays empty from limpaPaciente.
    if (cpf.size() == 11)
        edtCPF->setText(cpf.left(3) + QLatin1Char('.') + cpf.mid(3, 3) + QLatin1Char('.') + cpf.mid(6, 3) + QLatin1Char('-')
                        + cpf.mid(9, 2));
    edtCep->setText(p.value(7).toString());
    edtNumero->setText(p.value(8).toString());
    edtNomePai->setText(p.value(9).toString());
    edtNomeMae->setText(p.value(10).toString());
    edtCelular->setText(p.value(11).toString());
    edtFone->setText(p.value(12).toString());
    edtNFil->setText(p.value(13).toString());
    // The patient's row has only the codes of district and street. Their exit handlers look up the
    // names, and they must run after both code boxes are filled.
    edtCodBairroExit();
    edtCodRuaExit();
}

void TFrmMovBeneficios::dbedtCodPacExit()
{
    // A code written into the box from outside (the patient registers hand
    // the saved patient back so) reaches the grant too.
    const QString texto = dbedtCodPac->text().trimmed();
    // The texts are compared, and a blank or non-numeric code goes into the grant as null.
    // Read-only mode and an empty dataset skip the write, but the block below is still loaded.
    if (!SomenteLeitura && cdsCabMvBeneficio->Active() && !cdsCabMvBeneficio->IsEmpty()
        && cdsCabMvBeneficio->FieldByName(CodigoPaciente)->AsString() != texto) {
        if (!TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) cdsCabMvBeneficio->Edit();
        cdsCabMvBeneficio->FieldByName(CodigoPaciente)->SetValue(codigoOuNulo(texto));
    }
    // Leaving the field again on the same patient keeps what was typed in his block.
    if (texto == m_pacienteCarregado && (PacienteAlterado || memStatusFin->document()->isModified())) return;
    // Reached when the patient is another one or when nothing was typed in the block. Edits made
    // for the previous patient are dropped here. If the flag stayed set, the next save would run a
    // patient update for the newly loaded one without any edit of his data.
    PacienteAlterado = false;
    carregaPaciente();
    reabreProgramas();
}

void TFrmMovBeneficios::spbtnPesqPacClick()
{
    QString codigo;
    // The search returns its choice through codigo, which stays empty when nothing was picked. In
    // that case, or in read-only mode, the grant keeps its patient.
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) cdsCabMvBeneficio->Edit();
    cdsCabMvBeneficio->SetValue(CodigoPaciente, codigo.toLongLong());
    // The handler works from the text of dbedtCodPac and writes that text back when it differs
    // from the field. The box must therefore already show the new code when this call is made.
    dbedtCodPacExit();
    edtBolsaFam->setFocus(Qt::OtherFocusReason);
}

void TFrmMovBeneficios::AbreCadastroPaciente(bool completo)
{
    // The register hands the saved patient back (dbedtCodPac and dbedtCodPacExit).
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), completo, TRet_Pac::OrigemBeneficios,
                                   cdsCabMvBeneficio);
    edtBolsaFam->setFocus(Qt::OtherFocusReason);
}

// Remembers the text a patient box had on entry. One TextoAnterior serves all the boxes, so
// CampoPacienteExit must follow the enter of the same box for the comparison to mean anything. The
// postal code is compared by digits only, so its punctuation does not count as a change.
void TFrmMovBeneficios::CampoPacienteEnter(QObject* Sender)
{
    auto* e = qobject_cast<QLineEdit*>(Sender);
    if (!e) return;
    TextoAnterior = e == edtCep ? soDigitos(e->text()) : e->text().trimmed();
}

void TFrmMovBeneficios::CampoPacienteExit(QObject* Sender)
{
    auto* e = qobject_cast<QLineEdit*>(Sender);
    if (!e) return;
    const QString texto = e == edtCep ? soDigitos(e->text()) : e->text().trimmed();
    // The flag is only ever raised here and is lowered by a patient load or a successful save. A
    // box left empty does not raise it by itself, but once another box has raised it, gravaNoBanco
    // writes the empty one as null.
    if (!texto.isEmpty() && texto != TextoAnterior) PacienteAlterado = true;
}

// With no patient chosen yet, a typed NIS number finds the patient. With a patient already in the
// grant it is just an edit of his block, noted by CampoPacienteExit.
void TFrmMovBeneficios::edtBolsaFamExit()
{
    CampoPacienteExit(edtBolsaFam);
    const QString nis = edtBolsaFam->text().trimmed();
    if (nis.isEmpty() || !dbedtCodPac->text().trimmed().isEmpty() || SomenteLeitura || !Conexao()) return;
    // If several patients share the number, only one row is taken, and the query sets no order
    // among them.
    const QVariant codigo =
        Conexao()->selectValue(QStringLiteral("select first 1 codi_pacientes from pacientes where BolsaFam = ?"), {nis});
    if (codigo.isNull()) return;
    if (!TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) cdsCabMvBeneficio->Edit();
    cdsCabMvBeneficio->SetValue(CodigoPaciente, codigo.toLongLong());
    // The typed number has just raised PacienteAlterado, although it served as a search key. The
    // loaded code differs from the new one, so this call lowers the flag again and loads the
    // patient.
    dbedtCodPacExit();
}

// Lists only the patients that have a NIS number and puts the chosen one into the grant by the
// same steps as spbtnPesqPacClick.
void TFrmMovBeneficios::PesquisaNIS()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do ") + RotuloPaciente, QStringLiteral("E"), 220);
    pesquisa.AdicionaColuna(QStringLiteral("NIS"), QStringLiteral("Número do NIS"), QStringLiteral("E"), 80);
    const QString codigo = pesquisa.Pesquisa(
        RotuloPaciente, QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select codi_pacientes as Cod, nome_pacientes as Nome, BolsaFam as NIS from pacientes "
                       "where BolsaFam is not null order by nome_pacientes"),
        false);
    if (codigo.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) cdsCabMvBeneficio->Edit();
    cdsCabMvBeneficio->SetValue(CodigoPaciente, codigo.toLongLong());
    dbedtCodPacExit();
}

// Shows the name that belongs to a code. The sql must take one parameter, the code, and return one
// value. The name is cleared first, so an invalid or unknown code shows a blank name and never
// that of the code before.
void TFrmMovBeneficios::mostraNome(QLineEdit* codigo, QLineEdit* nome, const QString& sql)
{
    nome->clear();
    bool ok = false;
    const qint64 n = codigo->text().trimmed().toLongLong(&ok);
    if (!ok || !Conexao()) return;
    nome->setText(Conexao()->selectValue(sql, {n}).toString());
}

void TFrmMovBeneficios::edtCodBairroExit()
{
    mostraNome(edtCodBairro, edtNomeBairro, QStringLiteral("select nome_bairros from bairros where codi_bairros = ?"));
}

void TFrmMovBeneficios::edtCodRuaExit()
{
    mostraNome(edtCodRua, edtNomeRua, QStringLiteral("select nome_ruas from ruas where codi_ruas = ?"));
}

void TFrmMovBeneficios::spbtnPesqBairroClick()
{
    edtCodBairro->setFocus(Qt::OtherFocusReason);
    // Notes the code as it was before the search fills the box, so that the next CampoPacienteExit
    // sees a picked code as a change and the save writes it to the patient.
    CampoPacienteEnter(edtCodBairro);
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, edtCodBairro, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodBairro, edtCodRua);
}

void TFrmMovBeneficios::spbtnPesqRuaClick()
{
    edtCodRua->setFocus(Qt::OtherFocusReason);
    // As in the district search, the old code must be noted before the search can replace it.
    CampoPacienteEnter(edtCodRua);
    TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqRua"), false, edtCodRua, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodRua, edtCep);
}

// ---------------------------------------------------------------- header fields

void TFrmMovBeneficios::dbedtCOD_FARMACIAExit()
{
    mostraNome(dbedtCOD_FARMACIA, edtNomeFarmacia, QStringLiteral("Select Nome from Convenios where Cod = ?"));
}

void TFrmMovBeneficios::spbtnPesqFarmaciaClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("E"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Farmacia"), QStringLiteral("E"), 270);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Farmacias"), QStringLiteral("cod"), QStringLiteral("Nome"),
                                             QStringLiteral("select c.cod, c.nome from convenios c order by nome"), false);
    if (codigo.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) cdsCabMvBeneficio->Edit();
    cdsCabMvBeneficio->SetValue(QStringLiteral("COD_FARMACIA"), codigo.toLongLong());
    dbedtCOD_FARMACIAExit();
}

// A request date after today needs a confirmation. On No the focus returns to the date and Abort
// raises EAbort, so the code after the call does not run either. A blank date passes here and is
// refused later by SalvaPendencias.
void TFrmMovBeneficios::DbeDataSolicitacaoExit()
{
    if (!cdsCabMvBeneficio->Active() || cdsCabMvBeneficio->IsEmpty()) return;
    const QDate solicitacao = cdsCabMvBeneficio->FieldByName(QStringLiteral("DATA_SOLICITACAO"))->AsDate();
    if (solicitacao.isValid() && solicitacao > hojeSessao()
        && !pergunta(QStringLiteral("A data de solicitação é maior que a data de hoje, continuar?"))) {
        DbeDataSolicitacao->setFocus(Qt::OtherFocusReason);
        DbeDataSolicitacao->selectAll();
        Abort();
    }
}

// Asks when the authorisation date lies before the request date, with the same way out on No as
// the request date. The check needs both dates, so a missing one raises no question.
void TFrmMovBeneficios::DbeDataAutorizacaoExit()
{
    if (!cdsCabMvBeneficio->Active() || cdsCabMvBeneficio->IsEmpty()) return;
    const QDate solicitacao = cdsCabMvBeneficio->FieldByName(QStringLiteral("DATA_SOLICITACAO"))->AsDate();
    TField* autorizacao = cdsCabMvBeneficio->FieldByName(QStringLiteral("DATA_AUTORIZACAO"));
    if (autorizacao->AsDate().isValid() && solicitacao.isValid() && autorizacao->AsDate() < solicitacao
        && !pergunta(QStringLiteral("A data de autorização é menor que a data de solicitação, continuar?"))) {
        DbeDataAutorizacao->setFocus(Qt::OtherFocusReason);
        DbeDataAutorizacao->selectAll();
        Abort();
    }
    // A blank authorisation date takes the request date, which spares the user from typing the
    // same day twice. A date already there is never overwritten.
    if (autorizacao->IsNull() && solicitacao.isValid() && !SomenteLeitura) {
        if (!TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) cdsCabMvBeneficio->Edit();
        autorizacao->SetValue(solicitacao);
    }
}

// ---------------------------------------------------------------- item entry

void TFrmMovBeneficios::edtCodClassExit()
{
    mostraNome(edtCodClass, edtNomeClass, QStringLiteral("select descricao from tipobeneficios where codigo_tipoben = ?"));
}

void TFrmMovBeneficios::spbtnPesqClassClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codigo_tipoben"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("descricao"), QStringLiteral("Descrição"), QStringLiteral("E"), 250);
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Classe de Benefícios"), QStringLiteral("codigo_tipoben"), QStringLiteral("descricao"),
        QStringLiteral("Select codigo_tipoben, descricao from TipoBeneficios order by codigo_tipoben"), false);
    if (codigo.isEmpty()) return;
    edtCodClass->setText(codigo);
    edtCodClassExit();
    edtCodBenef->setFocus(Qt::OtherFocusReason);
}

// Fetches name and unit price of a benefit. Both are reset first, so that an unknown code cannot
// keep the price of the benefit before it. The price is then 0, which BtnAddItemClick refuses.
void TFrmMovBeneficios::edtCodBenefExit()
{
    edtNomeBenef->clear();
    edtValorUnit->SetValue(0);
    bool ok = false;
    const qint64 beneficio = edtCodBenef->text().trimmed().toLongLong(&ok);
    if (!ok || !Conexao()) return;
    // A blank or non-numeric class counts as 0. The query needs class and benefit to match
    // together, so the benefit code alone is not enough to find the row.
    const qint64 classe = edtCodClass->text().trimmed().toLongLong();
    const auto r = Conexao()->select(QStringLiteral("select descricao, valor from beneficios where  codigo_beneficio= ? "
                                                    "and codigo_tipoben = ?"),
                                     {beneficio, classe});
    if (r.isEmpty()) return;
    edtNomeBenef->setText(r.first().value(0).toString());
    edtValorUnit->SetValue(r.first().value(1).toDouble());
}

void TFrmMovBeneficios::spbtnPesqBenefClick()
{
    bool ok = false;
    const qint64 classe = edtCodClass->text().trimmed().toLongLong(&ok);
    // The list is limited to one class, so without a numeric class there is nothing to search. The
    // parsed number, not the typed text, goes into the SQL below.
    if (!ok) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codigo_beneficio"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("descricao"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Benefícios"), QStringLiteral("codigo_beneficio"), QStringLiteral("descricao"),
        QStringLiteral("select codigo_beneficio, descricao from beneficios where codigo_tipoben = %1 order by descricao")
            .arg(classe),
        false);
    if (codigo.isEmpty()) return;
    edtCodBenef->setText(codigo);
    edtCodBenefExit();
    edtValorUnit->setFocus(Qt::OtherFocusReason);
}

// Opens the benefit register and, if a benefit code is in the box, brings that benefit up there. A
// class must be filled in first.
void TFrmMovBeneficios::AbreCadastroBeneficio()
{
    if (edtCodClass->text().trimmed().isEmpty()) return;
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadBeneficios"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
    QWidget* cadastro = TRet_Pac::JanelaAberta(QStringLiteral("frmCadBeneficios"));
    if (!cadastro) return;
    const QString beneficio = edtCodBenef->text().trimmed();
    if (beneficio.isEmpty()) return;   // the register starts a new benefit by itself
    if (auto* codigo = cadastro->findChild<QLineEdit*>(QStringLiteral("dbedtCodigo"))) {
        // Imitates a user who types the code and leaves the box. setText does not emit textEdited,
        // so it is emitted by hand, and clearFocus at the end makes the box lose the focus so that
        // its exit handling can run.
        codigo->setFocus(Qt::OtherFocusReason);
        codigo->setText(beneficio);
        Q_EMIT codigo->textEdited(beneficio);
        codigo->clearFocus();
    }
}

void TFrmMovBeneficios::edtNFDataExit()
{
    // Text that is neither empty nor a valid date is wiped, so a half-typed invoice date does not
    // stay in the box.
    if (!TDateEdit::IsEmptyDate(edtNFData->text()) && !TDateEdit::IsValidDate(edtNFData->text()))
        edtNFData->SetDateValue(QDate());
}

void TFrmMovBeneficios::btnLimpaNFClick()
{
    edtNFNumero->clear();
    edtNFData->SetDateValue(QDate());
}

void TFrmMovBeneficios::LimpaItem()
{
    for (QLineEdit* e : {edtCodClass, edtNomeClass, edtCodBenef, edtNomeBenef}) e->clear();
    edtValorUnit->SetValue(0);
    // SetValue puts the number back to zero and clear then leaves the box blank instead of showing
    // a zero.
    edtValorUnit->clear();
    edtQuantidade->SetValue(1);
    // A negative ceiling means no limit: edtValorAutorizadoChange caps the authorised value only
    // when TetoAutorizado is 0 or more.
    TetoAutorizado = -1;
}

// Stores the entry fields as an item, either over the row taken back by EditaItem or as a new one.
// All checks come before the first change to the dataset, so an Abort leaves the items as they
// were.
void TFrmMovBeneficios::BtnAddItemClick()
{
    if (SomenteLeitura || !cdsMvBeneficios->Active()) return;
    if (dbedtCodPac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o código do ") + RotuloPaciente, dbedtCodPac);
        dbedtCodPac->selectAll();
        Abort();
    }
    if (edtCodBenef->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o código do benefício!"), edtCodBenef);
        Abort();
    }
    // The descriptions come from the registers, also when the codes were
    // filled without their exits running (a click straight on the button).
    edtCodClassExit();
    // Only the description is read again. Calling edtCodBenefExit here would also put the
    // register's price over the one typed in edtValorUnit. If the pair of codes is not found, the
    // name already shown is kept.
    if (Conexao()) {
        const auto r = Conexao()->select(QStringLiteral("select descricao from beneficios where codigo_beneficio = ? "
                                                        "and codigo_tipoben = ?"),
                                         {edtCodBenef->text().trimmed().toLongLong(), edtCodClass->text().trimmed().toLongLong()});
        if (!r.isEmpty()) edtNomeBenef->setText(r.first().value(0).toString());
    }
    const double valor = edtValorUnit->Value();
    // Written as a negated test, so that besides zero it also refuses a negative value and a value
    // that is not a number.
    if (!(valor > 0)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Valor não pode ser zero!"), edtValorUnit);
        Abort();
    }
    const double quantidade = edtQuantidade->Value();
    if (quantidade == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser nula ou zero!"), edtQuantidade);
        Abort();
    }
    const QString nf = edtNFNumero->text().trimmed();
    const QDate dataNF = TDateEdit::IsValidDate(edtNFData->text()) ? edtNFData->DateValue() : QDate();
    // Invoice number and date go together: both filled or both blank passes, one without the other
    // is refused. A number without a date compares false with true and stops here. An invalid date
    // was already turned into no date above.
    if (nf.isEmpty() != !dataNF.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nota fiscal deve conter o numero e a data de emissão."), edtNFNumero);
        Abort();
    }
    // The row taken back into the entry fields, else a new one.
    const int ed = cdsMvBeneficios->FieldByName(Editando)->Index();
    int marcada = -1;
    // Goes through the dataset itself and not the filtered view, and stops at the first marked
    // row.
    for (int i = 0; i < cdsMvBeneficios->RecordCount() && marcada < 0; ++i)
        if (cdsMvBeneficios->RowValue(i, ed).toString() == QLatin1String("T")) marcada = i;
    if (marcada >= 0) {
        // Rows are counted from 0 and record numbers from 1, hence the added one.
        cdsMvBeneficios->SetRecNo(marcada + 1);
        cdsMvBeneficios->Edit();
    } else {
        cdsMvBeneficios->Append();
    }
    cdsMvBeneficios->SetValue(QStringLiteral("CODIGO_BENEFICIO"), edtCodBenef->text().trimmed().toInt());
    // Ties the item to its header. For a new grant this number can still change, and gravaNoBanco
    // then carries the final one into the items.
    cdsMvBeneficios->SetValue(CodigoCab, cdsCabMvBeneficio->FieldByName(CodigoCab)->Value());
    cdsMvBeneficios->SetValue(QStringLiteral("VALOR_SOLICITADO"), centavos(valor));
    cdsMvBeneficios->SetValue(QStringLiteral("QUANTIDADE"), quantidade);
    cdsMvBeneficios->SetValue(QStringLiteral("BENEFICIO"), edtNomeBenef->text());
    cdsMvBeneficios->SetValue(QStringLiteral("CLASSIF"), edtNomeClass->text());
    // The subtotal uses the price already rounded to cents, so it agrees with the stored price:
    // 3.333 times 3 gives 3.33 times 3, which is 9.99. The product itself keeps four decimals, so
    // 3.33 times 2.5 stays 8.325.
    cdsMvBeneficios->SetValue(QStringLiteral("SUBTOTAL"), deMoeda(moeda(centavos(valor) * quantidade)));
    cdsMvBeneficios->SetValue(QStringLiteral("CODIGO_TIPOBEN"), 0);
    cdsMvBeneficios->SetValue(QStringLiteral("NF_NUMERO"), textoOuNulo(nf));
    // No invoice, no date (never a made-up one).
    cdsMvBeneficios->SetValue(QStringLiteral("NF_DATA_EMISSAO"), dataNF.isValid() ? QVariant(dataNF) : QVariant());
    // Ends the edit of a row taken back. While the mark stays "T", EditaItem refuses every other
    // row and the next add would land on this one.
    cdsMvBeneficios->SetValue(Editando, QStringLiteral("F"));
    cdsMvBeneficios->Post();
    // Comes before seguePorcentagem, which writes the percentage and the authorised value only if
    // the header is in edit.
    editaCabecalho();
    LimpaItem();
    btnLimpaNFClick();
    TotalizaSolicitado();
    seguePorcentagem();
    // Makes the proxy sort and filter again, now that the values of the row have changed.
    static_cast<QSortFilterProxyModel*>(filtroItens)->invalidate();
    edtCodClass->setFocus(Qt::OtherFocusReason);
}

// Takes the current item back into the entry fields and marks its row. The row stays in the
// dataset, and BtnAddItemClick later writes over it. Only one row can be out at a time.
void TFrmMovBeneficios::EditaItem()
{
    if (SomenteLeitura || !cdsMvBeneficios->Active() || filtroItens->rowCount() == 0) return;
    const int ed = cdsMvBeneficios->FieldByName(Editando)->Index();
    for (int i = 0; i < cdsMvBeneficios->RecordCount(); ++i)
        if (cdsMvBeneficios->RowValue(i, ed).toString() == QLatin1String("T")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Já está sendo editado um registro.\r\n Conclua a edição antes de editar outro."));
            Abort();
        }
    QModelIndex atual = dbgItens->currentIndex();
    // Without a current cell the first visible row is used. It exists, because an empty view has
    // already returned above.
    if (!atual.isValid()) atual = filtroItens->index(0, 0);
    // A row of the view is not a row of the dataset once the proxy filters or sorts. If the first
    // dataset row is hidden, view row 0 maps to dataset row 1, which is record 2.
    const int linha = filtroItens->mapToSource(atual).row();
    if (linha < 0) return;
    cdsMvBeneficios->SetRecNo(linha + 1);
    // The boxes are filled from the item without running edtCodBenefExit, so the price agreed for
    // this grant is shown and not the current one of the register.
    edtCodBenef->setText(cdsMvBeneficios->FieldByName(QStringLiteral("CODIGO_BENEFICIO"))->AsString());
    edtValorUnit->SetValue(cdsMvBeneficios->FieldByName(QStringLiteral("VALOR_SOLICITADO"))->AsFloat());
    edtQuantidade->SetValue(cdsMvBeneficios->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    edtNomeBenef->setText(cdsMvBeneficios->FieldByName(QStringLiteral("BENEFICIO"))->AsString());
    edtNomeClass->setText(cdsMvBeneficios->FieldByName(QStringLiteral("CLASSIF"))->AsString());
    edtNFNumero->setText(cdsMvBeneficios->FieldByName(QStringLiteral("NF_NUMERO"))->AsString());
    edtNFData->SetDateValue(cdsMvBeneficios->FieldByName(QStringLiteral("NF_DATA_EMISSAO"))->AsDate());
    cdsMvBeneficios->Edit();
    cdsMvBeneficios->SetValue(Editando, QStringLiteral("T"));
    cdsMvBeneficios->Post();
    static_cast<QSortFilterProxyModel*>(filtroItens)->invalidate();
}

void TFrmMovBeneficios::BtnExcluiItemClick()
{
    if (SomenteLeitura || !cdsMvBeneficios->Active() || filtroItens->rowCount() == 0) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    QModelIndex atual = dbgItens->currentIndex();
    if (!atual.isValid()) atual = filtroItens->index(0, 0);
    const int linha = filtroItens->mapToSource(atual).row();
    if (linha < 0) return;
    cdsMvBeneficios->SetRecNo(linha + 1);
    // The row leaves the dataset only. The database sees the deletion when gravaNoBanco applies
    // the pending changes, and CancelUpdates still undoes it until then.
    cdsMvBeneficios->Delete();
    TotalizaSolicitado();
    editaCabecalho();
    // The total is smaller now, so the authorised value is worked out again from the same
    // percentage.
    seguePorcentagem();
    static_cast<QSortFilterProxyModel*>(filtroItens)->invalidate();
}

// ---------------------------------------------------------------- value block

void TFrmMovBeneficios::edtPorcentagemChange()
{
    // Percentage and authorised value set each other. The flag is up while code fills one of the
    // boxes, so that its change handler returns here and does not calculate back.
    if (m_mostrandoValores) return;
    double porcentagem = edtPorcentagem->Value();
    if (porcentagem > 100) {
        porcentagem = 100;
        m_mostrandoValores = true;
        edtPorcentagem->SetValue(100);
        m_mostrandoValores = false;
    }
    // Rounded to four decimals and then to cents: 12.5 percent of 99.90 is 12.4875, which gives
    // 12.49.
    const double autorizado = centavos(deMoeda(moeda(porcentagem * TotalSolicitado() / 100.0)));
    m_mostrandoValores = true;
    edtValorAutorizado->SetValue(autorizado);
    m_mostrandoValores = false;
    editaCabecalho();
    // The header fields are written only if the dataset is in edit after editaCabecalho. Otherwise
    // just the boxes change.
    if (TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) {
        cdsCabMvBeneficio->SetValue(QStringLiteral("PORCENTAGEM"), porcentagem);
        cdsCabMvBeneficio->SetValue(QStringLiteral("VALOR_AUTORIZADO"), autorizado);
    }
}

// With nothing requested (total 0) the authorised value can only be 0 and
// the percentage shows 0: there is no share to compute.
void TFrmMovBeneficios::edtValorAutorizadoChange()
{
    if (m_mostrandoValores) return;
    double autorizado = edtValorAutorizado->Value();
    const double total = TotalSolicitado();
    // A value above the ceiling is put back to the ceiling, with the flag up so that the
    // correction does not start this handler again.
    if (TetoAutorizado >= 0 && autorizado > TetoAutorizado) {
        autorizado = TetoAutorizado;
        m_mostrandoValores = true;
        edtValorAutorizado->SetValue(autorizado);
        m_mostrandoValores = false;
    }
    // The typed amount is kept and the percentage only follows it. With 100.00 out of 300.00 it
    // shows 33.33. Without the flag around SetValue, the percentage handler would answer with
    // 33.33 percent of 300.00 and replace the typed 100.00 by 99.99.
    const double porcentagem = total > 0 ? centavos(autorizado * 100.0 / total) : 0.0;
    m_mostrandoValores = true;
    edtPorcentagem->SetValue(porcentagem);
    m_mostrandoValores = false;
    editaCabecalho();
    if (TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) {
        cdsCabMvBeneficio->SetValue(QStringLiteral("PORCENTAGEM"), porcentagem);
        cdsCabMvBeneficio->SetValue(QStringLiteral("VALOR_AUTORIZADO"), autorizado);
    }
}

// Called when the items change. The percentage stays and the authorised value moves: at 50
// percent, a total going from 200.00 to 250.00 takes the value from 100.00 to 125.00.
void TFrmMovBeneficios::seguePorcentagem()
{
    const double porcentagem = edtPorcentagem->Value();
    const double autorizado = centavos(deMoeda(moeda(porcentagem * TotalSolicitado() / 100.0)));
    atualizaValores(porcentagem, autorizado);
    // This method does not put the header in edit itself. A caller that wants the new values
    // stored calls editaCabecalho first.
    if (TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) {
        cdsCabMvBeneficio->SetValue(QStringLiteral("PORCENTAGEM"), porcentagem);
        cdsCabMvBeneficio->SetValue(QStringLiteral("VALOR_AUTORIZADO"), autorizado);
    }
}

void TFrmMovBeneficios::edtPorcentagemEnter() { PorcentagemAnterior = edtPorcentagem->Value(); }

void TFrmMovBeneficios::edtPorcentagemExit()
{
    // Compared as whole ten-thousandths, so a difference beyond the fourth decimal does not count
    // as an edit. PorcentagemAnterior comes from edtPorcentagemEnter.
    if (moeda(edtPorcentagem->Value()) != moeda(PorcentagemAnterior)) editaCabecalho();
}

// ---------------------------------------------------------------- save, cancel, delete

bool TFrmMovBeneficios::SalvaPendencias(bool Pergunta)
{
    if (!cdsCabMvBeneficio->Active()) return true;
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCabMvBeneficio, CodigoPaciente, metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Cancel ends the edit in progress and CancelUpdates drops the changes already posted.
        // Both datasets need both calls. The result is true, because the caller may go on with
        // nothing pending.
        cdsMvBeneficios->Cancel();
        cdsMvBeneficios->CancelUpdates();
        cdsCabMvBeneficio->Cancel();
        cdsCabMvBeneficio->CancelUpdates();
        return true;
    }
    TClientDataSet* cab = cdsCabMvBeneficio;
    if (cab->FieldByName(CodigoPaciente)->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O ") + RotuloPaciente + QStringLiteral(" deve ser informado!"), dbedtCodPac);
        Abort();
    }
    if (cab->FieldByName(QStringLiteral("DATA_SOLICITACAO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data de solicitação deve ser informada!"), DbeDataSolicitacao);
        Abort();
    }
    if (cab->FieldByName(QStringLiteral("DATA_AUTORIZACAO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data de autorização deve ser informada!"), DbeDataAutorizacao);
        Abort();
    }
    if (cab->FieldByName(CodigoCab)->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código deve ser informado!"), DbeCodigoMov);
        Abort();
    }
    // Checked after the header fields and still before a transaction is opened, so a grant without
    // items never reaches the database.
    if (!cdsMvBeneficios->Active() || cdsMvBeneficios->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível gravar um benefício sem itens!"), edtCodClass);
        Abort();
    }
    if (!gravaNoBanco()) return false;
    // Printed only after the write has been committed, so a refused save gives no receipt.
    if (chkImprimirAposGravar->isChecked()) ImprimeComprovante(1);
    return true;
}

// The patient's changed data, the header and its items in one transaction:
// a refused item leaves no header without items and no changed patient. A
// new grant takes its consumed number here; a number found already stored is
// retried under the next one.
bool TFrmMovBeneficios::gravaNoBanco()
{
    TClientDataSet* cab = cdsCabMvBeneficio;
    TClientDataSet* itens = cdsMvBeneficios;
    DbConnection* conexao = Conexao();
    if (!conexao) return false;
    // Must be read before the Post below, which ends the insert state. The update status also
    // catches a grant that was posted earlier but never applied to the database.
    const bool novo = cab->State() == TDataSetState::dsInsert || cab->UpdateStatus() == TUpdateStatus::usInserted;
    if (!TFuncaoGeral::EmEdicao(cab)) cab->Edit();
    cab->SetValue(QStringLiteral("PORCENTAGEM"), edtPorcentagem->Value());
    cab->SetValue(QStringLiteral("VALOR_AUTORIZADO"), edtValorAutorizado->Value());
    cab->Post();
    // Closes an item edit still open, so that Apply finds header and items both out of edit.
    itens->CheckBrowseMode();
    // Read once for all attempts. The two marks behind it are cleared only after a commit, so a
    // failed save tries the patient's data again next time.
    const bool paciente = PacienteAlterado || memStatusFin->document()->isModified();
    bool renumerado = false;
    // Each attempt has its own transaction and its own pending set. Attempts 0 to 9 may be
    // repeated after a key clash, so the eleventh clash in a row is reported as an error.
    for (int tentativa = 0;; ++tentativa) {
        TPendingApply pendentes;
        std::unique_ptr<DbTransaction> tr;
        try {
            tr = conexao->startTransaction();
            if (paciente) {
                // One change in the block writes all eight columns, with blank boxes as null and
                // the postal code as digits only. The key comes from the grant's patient field and
                // not from the text of the code box.
                tr->execute(QStringLiteral("update Pacientes set StatusFin = ?, Codi_Bairros = ?, Codi_Ruas = ?, "
                                           "CEPE_pacientes = ?, BolsaFam = ?, Nume_pacientes = ?, fone_pacientes = ?, "
                                           "fone2 = ? where Codi_pacientes = ?"),
                            {textoOuNulo(memStatusFin->toPlainText()), codigoOuNulo(edtCodBairro->text()),
                             codigoOuNulo(edtCodRua->text()), textoOuNulo(soDigitos(edtCep->text())),
                             textoOuNulo(edtBolsaFam->text()), textoOuNulo(edtNumero->text()), textoOuNulo(edtFone->text()),
                             textoOuNulo(edtCelular->text()), cab->FieldByName(CodigoPaciente)->AsLargeInt()});
            }
            if (novo) {
                // Generators stand outside transactions, so a rollback does not give the number
                // back and the next attempt draws a new one. Failed saves therefore leave gaps in
                // the numbering.
                const qint64 codigo = tr->nextGeneratorValue(QStringLiteral("GEN_CABMVBENEFICIO"));
                cab->Edit();
                cab->SetValue(CodigoCab, codigo);
                cab->Post();
                // The items must carry the new number before Apply sends them, or they would point
                // to a header that does not have it.
                TFuncaoGeral::PropagaCodigo(itens, CodigoCab, QString(), QString::number(codigo));
            }
            pendentes.Apply(*tr, {cab, itens});
            tr->commit();
            // Comes after the database commit. If that commit throws, the pending set is never
            // confirmed and the catch block handles the error.
            pendentes.Commit();
            break;
        } catch (const DbError& erro) {
            // The pointer is still null if opening the transaction was what failed.
            if (tr && tr->isActive()) tr->rollback();
            // Only a new grant whose header key already exists is tried again. Other errors, and
            // all errors of an existing grant, go on to the report.
            if (novo && tentativa < 10 && TFuncaoGeral::ViolacaoChave(erro.message(), QStringLiteral("PK_CABMVBENEFICIO"))) {
                renumerado = true;
                continue;
            }
            // Reconcile gets the error first, and the general message is shown only if it returns
            // false. The save counts as failed in both cases.
            if (!pendentes.Reconcile(erro))
                Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(),
                                 QStringLiteral("Ocorreu o seguinte erro: ") + erro.message()
                                     + QStringLiteral(". Contate o suporte."),
                                 mbOK);
            return false;
        }
    }
    PacienteAlterado = false;
    memStatusFin->document()->setModified(false);
    // The user is told the final number only if an earlier attempt had clashed.
    if (renumerado)
        TFuncaoGeral::Mensagem(QStringLiteral("Esta movimentação foi gravada com o código: ")
                               + cab->FieldByName(CodigoCab)->AsString());
    return true;
}

void TFrmMovBeneficios::btnGravarClick()
{
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    if (mniGravarInserir->isChecked() && !SomenteLeitura) NovoMovimento();
    else CarregaMovimento();
}

void TFrmMovBeneficios::BtnCancelarClick()
{
    cdsMvBeneficios->Cancel();
    cdsMvBeneficios->CancelUpdates();
    cdsCabMvBeneficio->Cancel();
    cdsCabMvBeneficio->CancelUpdates();
    // Nothing is pending any more, so this call serves for its last step: a new grant if
    // mniGravarInserir is checked and the form is not read-only, otherwise a reload.
    btnGravarClick();
}

void TFrmMovBeneficios::btnExcluirClick()
{
    if (SomenteLeitura || !cdsCabMvBeneficio->Active() || cdsCabMvBeneficio->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // A grant never stored has nothing to delete in the database.
    const bool gravado = cdsCabMvBeneficio->State() != TDataSetState::dsInsert
        && cdsCabMvBeneficio->UpdateStatus() != TUpdateStatus::usInserted;
    if (gravado && Conexao()) {
        // The old value is the number under which the grant is stored, even if the field was
        // changed since. The current value is used only when there is no old one.
        const QVariant codigo = cdsCabMvBeneficio->FieldByName(CodigoCab)->OldValue().isNull()
            ? cdsCabMvBeneficio->FieldByName(CodigoCab)->Value()
            : cdsCabMvBeneficio->FieldByName(CodigoCab)->OldValue();
        std::unique_ptr<DbTransaction> tr;
        try {
            tr = Conexao()->startTransaction();
            // Items go before their header, both in one transaction, so a refusal of either delete
            // leaves the grant whole.
            tr->execute(QStringLiteral("delete from mvbeneficios where codigo_cab = ?"), {codigo});
            tr->execute(QStringLiteral("delete from cabmvbeneficio where codigo_cab = ?"), {codigo});
            tr->commit();
        } catch (const DbError& erro) {
            if (tr && tr->isActive()) tr->rollback();
            // After a refused delete the unsaved edits are dropped too, and the grant is loaded
            // again before the message appears.
            cdsMvBeneficios->Cancel();
            cdsMvBeneficios->CancelUpdates();
            cdsCabMvBeneficio->Cancel();
            cdsCabMvBeneficio->CancelUpdates();
            CarregaMovimento();
            TFuncaoGeral::Mensagem(QStringLiteral("Esta operação não pode ser executa, ocorreu o seguinte erro: ")
                                   + erro.message());
            return;
        }
    }
    cdsMvBeneficios->Cancel();
    cdsMvBeneficios->CancelUpdates();
    cdsCabMvBeneficio->Cancel();
    cdsCabMvBeneficio->CancelUpdates();
    // Reads the header again, so that the deleted row leaves the dataset. It has to follow
    // CancelUpdates, and a grant never stored needs no reading.
    if (gravado) cdsCabMvBeneficio->Refresh();
    BtnCancelarClick();
}
