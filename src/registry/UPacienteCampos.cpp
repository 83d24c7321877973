// Full patient register: what each field does as it is typed into or left:
// look-ups, searches, date limits, the certificate number, the homonym and
// shared-number warnings. Nothing here writes to the database.
#include "UPaciente.h"
#include "UPacienteComum.h"

#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTableView>

namespace {

// The two limits given to ValidaDataLimite for the donor, identity card and certificate dates.
// 43800 days are 120 years of 365 days back, with a single day allowed forward.
const int kDiasAntes = 43800;
const int kDiasDepois = 1;

// A focus loss counts as leaving the box only if SaidaReal agrees, so exit handlers, some of which
// show messages or move the focus, do not run for the others.
bool saida(QEvent* e) { return e->type() == QEvent::FocusOut && SaidaReal(e); }

// Gives 0 for an event that is not a key press, so the key comparisons below can be made on any
// event without testing its type first.
int teclaDe(QEvent* e) { return e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e)->key() : 0; }

} // namespace

// The tests run from the general to the particular: tab panels, combos, single keys, then one
// branch per box. An exit handler runs without consuming the event, while a handled key returns
// true. What no branch consumes reaches the base class at the end.
bool TfrmPaciente::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    const int tecla = teclaDe(event);
    auto chave = [&](int k) { return tecla == k; };

    // Panel i closes tab i, so focus reaching panel 0 by Tab opens tab 1. Only the forward Tab
    // reason counts: going backwards or clicking must not throw the user onto the next tab.
    if (int i = pnlPulaAba.indexOf(static_cast<QWidget*>(watched)); i >= 0) {
        if (t == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason) {
            pgcPaciente->setCurrentIndex(i + 1);
            // The page is switched before this so that the field is on the visible tab when it
            // takes the focus.
            if (QWidget* w = primeiroCampo(i + 1)) w->setFocus(Qt::TabFocusReason);
        }
        return false;
    }
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && chave(Qt::Key_Delete)) {
        // Delete clears the choice, and the code it wrote.
        const char* campo = combo == cbRaca ? "RACA"
            : combo == cbECivil              ? "ECIVIL"
            : combo == cbEscolaridade        ? "ESCOLAR_COD"
            : combo == cbOrgaoRG             ? "RGID_ORGAOEMISSOR"
            : combo == cbFreqEscola          ? "FREQUENTAESCOLA"
            : combo == dbcbProfissao         ? "PROFISSAO"
                                             : nullptr;
        // Clearing the column needs an open dataset and a window that is not read-only. A combo
        // without a column in the list above gets LimpaControle instead.
        if (campo && cdsPaciente->Active() && !SomenteLeitura) {
            editaPaciente();
            // Index -1 means no choice. The column is cleared separately, because the exit
            // handlers ignore a combo with no choice and would leave the old code stored.
            combo->setCurrentIndex(-1);
            cdsPaciente->FieldByName(QLatin1String(campo))->Clear();
            // The ethnicity depends on the race, so it is reconsidered at once.
            if (combo == cbRaca) cbRacaChange();
            return true;
        }
        LimpaControle(tecla, combo);
        return true;
    }
    if (watched == dbmObs && t == QEvent::KeyPress && dmConexao && dmConexao->LetraMaiuscula == 1) {
        // Remarks are typed in upper case, accents included.
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Control keys such as Backspace are not printable and pass through. Only a character that
        // changes in upper case is inserted by hand: "ç" goes in as "Ç", while "7" takes the
        // normal path.
        if (!texto.isEmpty() && texto.at(0).isPrint() && texto.toUpper() != texto) {
            dbmObs->insertPlainText(texto.toUpper());
            return true;
        }
    }
    if (watched == dbedtNSUS && chave(Qt::Key_F2)) {
        dbedtNSUSPesquisa();
        return true;
    }
    if (watched == cbMunicNasc && chave(Qt::Key_F2)) {
        cbMunicNascPesquisa();
        return true;
    }
    // F2 searches for an existing kinship and F3 opens the register where they are kept; most code
    // boxes below share this pair of keys.
    if (watched == edtCodParentesco && (chave(Qt::Key_F2) || chave(Qt::Key_F3))) {
        if (chave(Qt::Key_F2)) edtCodParentescoPesquisa();
        else TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("PARENTESCO"), false);
        return true;
    }
    if (watched == dbedtCodigo) {
        if (t == QEvent::FocusIn) dbedtCodigoEnter();
        else if (saida(event)) dbedtCodigoExit();
        else if (chave(Qt::Key_F2)) {
            spbtnPesqCodClick();
            return true;
        }
    } else if (watched == dbedtNome || watched == dbedtMae) {
        // The two names share the letter filter, but entering and leaving matter only for the
        // patient's own name, with its rename and homonym checks.
        if (watched == dbedtNome && t == QEvent::FocusIn) dbedtNomeEnter();
        else if (watched == dbedtNome && saida(event)) dbedtNomeExit();
        else if (t == QEvent::KeyPress) {
            // Only unaccented letters and spaces.
            const QString texto = static_cast<QKeyEvent*>(event)->text();
            // Returning true drops the character before the box sees it. Editing keys are not
            // printable and get through, and without dmConexao there is no list to filter by.
            if (!texto.isEmpty() && texto.at(0).isPrint() && dmConexao
                && !dmConexao->TeclasLetra.contains(texto.at(0)))
                return true;
        }
    } else if (watched == dbedtNasc && saida(event)) {
        dbedtNascExit();
    } else if (watched == dbedtDtFalecido && saida(event)) {
        dbedtDtFalecidoExit();
    } else if (watched == dbchkFalecido && saida(event)) {
        dbchkFalecidoExit();
    } else if (watched == dbedtDtDoador && saida(event)) {
        // An empty or incomplete date is left alone; a valid one outside the limits brings the
        // user back. The box is disabled when the donor tick is off, hence the last test before
        // giving it the focus.
        if (!dbedtDtDoador->text().trimmed().isEmpty() && TDateEdit::IsValidDate(dbedtDtDoador->text())
            && !TFuncaoGeral::ValidaDataLimite(dbedtDtDoador->text(), kDiasAntes, kDiasDepois)
            && dbedtDtDoador->isEnabled())
            dbedtDtDoador->setFocus(Qt::OtherFocusReason);
    } else if (watched == dbedtRGData && saida(event)) {
        dbedtRGDataExit();
    } else if (watched == dbedtCertData && saida(event)) {
        // The order matters: this writes the year from the date, and the year is one of the parts
        // that grpCertidaoExit then joins into the full number.
        dbedtCertDataExit();
        grpCertidaoExit();
    } else if (watched == dbedtCertAno && saida(event)) {
        dbedtCertAnoExit();
        grpCertidaoExit();
    } else if (watched == edtCertMatricula && saida(event)) {
        edtCertMatriculaExit();
    } else if ((watched == dbedtCartorio || watched == dbedtAcervo || watched == dbedtRegCivil
                || watched == dbedtFolha || watched == dbedtTermo || watched == dbedtDigito
                || watched == cbTipoCertidao)
               && saida(event)) {
        grpCertidaoExit();
    } else if ((watched == dbedtNumCartao || watched == dbedtMatric) && saida(event)) {
        // The handler reads NUMCARTAOAGENDA from the dataset and not the text of the box left, so
        // one handler serves both.
        dbedtNumCartaoExit();
    } else if (watched == dbedtUPS) {
        if (saida(event)) dbedtUPSExit();
        else if (chave(Qt::Key_F2)) {
            pesquisaGenerica(QStringLiteral("Unidades"), QStringLiteral("select up.cod, up.nfan from ups up order by up.nfan asc"),
                             {QStringLiteral("Cod|Código|60"), QStringLiteral("NFan|Nome da UPS|270")},
                             QStringLiteral("Cod"), QStringLiteral("NFan"), dbedtUPS, dbedtCodPai);
            return true;
        } else if (chave(Qt::Key_F3)) {
            TFuncaoConfig::AbreForm(QStringLiteral("frmCadUPS"), 0, 0, 0);
            return true;
        }
    } else if (watched == dbedtCodPai || watched == dbedtCodMae) {
        // Father and mother share the branch; this flag picks the sex searched, the titles, the
        // box filled and the next box.
        const bool pai = watched == dbedtCodPai;
        if (saida(event)) {
            if (pai) dbedtCodPaiExit();
            else dbedtCodMaeExit();
        } else if (chave(Qt::Key_F2)) {
            // Candidates must have the right sex and an age in days that, divided by 365, exceeds
            // 12: someone 5000 days old is listed, someone 4000 days old is not.
            pesquisaGenerica(pai ? QStringLiteral("Pai") : QStringLiteral("Mãe"),
                             QStringLiteral("Select Codi_Pacientes as Cod, Nome_Pacientes as Nome from Pacientes  where "
                                            "sexo_pacientes = ")
                                 + (pai ? QStringLiteral("'M'") : QStringLiteral("'F'"))
                                 + QStringLiteral(" and ((current_date - nasc_pacientes) / 365) > 12 order by Nome_Pacientes"),
                             {QStringLiteral("Cod|Código|60"),
                              pai ? QStringLiteral("Nome|Nome do Pai|270") : QStringLiteral("Nome|Nome da Mãe|270")},
                             QStringLiteral("Cod"), QStringLiteral("Nome"), pai ? dbedtCodPai : dbedtCodMae,
                             pai ? static_cast<QWidget*>(dbedtCodMae) : static_cast<QWidget*>(dbedtNasc));
            return true;
        }
    } else if (watched == dbedtCidade || watched == dbedtBairro || watched == dbedtRua) {
        // The same form name serves both the search on F2 and the register on F3.
        const char* tipo = watched == dbedtCidade ? "frmMunicipio" : watched == dbedtBairro ? "frmBairro" : "frmLogradouro";
        if (watched == dbedtCidade && t == QEvent::FocusIn) dbedtCidadeEnter();
        else if (saida(event)) {
            if (watched == dbedtCidade) dbedtCidadeExit();
            else if (watched == dbedtBairro) dbedtBairroExit();
            else dbedtRuaExit();
        } else if (chave(Qt::Key_F2)) {
            auto* edit = static_cast<QLineEdit*>(watched);
            TPesq_Monta::Pesquisa(QLatin1String(tipo), QStringLiteral("spbtnPesq"), false, edit, nullptr);
            const QString escolhido = PesqGenerica()->ChaveRetorno;
            // After a choice the focus follows the address downwards: city, district, street,
            // postal code.
            QWidget* proximo = watched == dbedtCidade ? static_cast<QWidget*>(dbedtBairro)
                : watched == dbedtBairro             ? static_cast<QWidget*>(dbedtRua)
                                                     : static_cast<QWidget*>(dbedtCEP);
            if (!escolhido.isEmpty()) TFuncaoConfig::PreencheCampoPesquisa(cdsPaciente, edit, proximo, escolhido);
            return true;
        } else if (chave(Qt::Key_F3)) {
            TFuncaoConfig::AbreForm(QLatin1String(tipo), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
            // Checked on key release because only then does the box hold the character just typed;
            // on the press its text would still be the old one.
            return true;
        } else if (t == QEvent::KeyRelease && watched != dbedtCidade && ExigeMunicipio) {
            auto* edit = static_cast<QLineEdit*>(watched);
            // The city name, not its code, is tested, so a code that matched no city counts as
            // missing too.
            if (!edit->text().isEmpty() && edtNomeCidade->text().isEmpty()) {
                TFuncaoGeral::Mensagem(watched == dbedtRua ? QStringLiteral("Município obrigatorio")
                                                           : QStringLiteral("Municipio obrigatorio"));
                dbedtCidade->setFocus(Qt::OtherFocusReason);
            }
        }
    } else if (watched == dbedtRGPais) {
        if (saida(event)) dbedtRGPaisExit();
        else if (chave(Qt::Key_F2)) {
            pesquisaGenerica(QStringLiteral("Paises"),
                             QStringLiteral("select codi_pais as codigo, nome_pais as Pais from paises order by nome_pais"),
                             {QStringLiteral("Codigo|Código|60"), QStringLiteral("Pais|Nome do Pais|270")},
                             QStringLiteral("Codigo"), QStringLiteral("Pais"), dbedtRGPais, dbcbRGUF);
            return true;
        } else if (chave(Qt::Key_F3)) {
            TFuncaoConfig::AbreForm(QStringLiteral("frmPaises"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
            return true;
        }
    } else if (watched == dbedtCPF && t == QEvent::MouseButtonRelease && dbedtCPF->text().isEmpty()) {
        dbedtCPF->setCursorPosition(0);   // an empty CPF box is typed from its start
    } else if (watched == dbedtBolsaFam && saida(event)) {
        dbedtBolsaFamExit();
    } else if (watched == edtGestante) {
        if (t == QEvent::FocusIn) edtGestanteEnter();
        else if (saida(event)) edtGestanteExit();
    } else if ((watched == dbedtEmail || watched == dbedtFone || watched == dbedtCelular) && saida(event)) {
        ContatoExit();
    } else if (watched == edtCodPrograma || watched == edtMatriculaPrograma) {
        // The registration box takes F2 and F3 as well, and the search fills the code box from
        // either; the look-up on leaving belongs to the code box alone.
        if (watched == edtCodPrograma && saida(event)) edtCodProgramaExit();
        else if (chave(Qt::Key_F2)) {
            pesquisaGenerica(QStringLiteral("Programas"),
                             QStringLiteral("Select Codi_Programa as Cod, Nome_Programa as Nome from programas order by "
                                            "Nome_Programa"),
                             {QStringLiteral("Cod|Código|60"), QStringLiteral("Nome|Nome do Programa|270")},
                             QStringLiteral("Cod"), QStringLiteral("Nome"), edtCodPrograma, edtMatriculaPrograma);
            return true;
        } else if (chave(Qt::Key_F3)) {
            TFuncaoConfig::AbreForm(QStringLiteral("frmProgramaCad"), 0, 0, 0);
            return true;
        }
    } else if (watched == edtDataPrograma && saida(event)) {
        edtDataProgramaExit();
    } else if (watched == edtCodMed) {
        if (saida(event)) edtCodMedExit();
        else if (chave(Qt::Key_F2)) {
            pesquisaGenerica(QStringLiteral("Medicamentos Controlados"),
                             QStringLiteral("Select cod, nomeabr as nome from medic where ativo = 1 order by nomeabr"),
                             {QStringLiteral("Cod|Código|60"), QStringLiteral("Nome|Nome Abreviado|270")},
                             QStringLiteral("Cod"), QStringLiteral("Nome"), edtCodMed, edtQuantMed);
            return true;
        } else if (chave(Qt::Key_F3)) {
            TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), 0, 0, 0);
            return true;
        }
    } else if (watched == edtCodConvenio) {
        if (saida(event)) edtCodConvenioExit();
        else if (chave(Qt::Key_F2)) {
            pesquisaGenerica(QStringLiteral("Convênios"), QStringLiteral("select cod, nome from convenios order by Nome"),
                             {QStringLiteral("Cod|Cód. do Convênio|80"), QStringLiteral("Nome|Nome do convênio|270")},
                             QStringLiteral("Cod"), QStringLiteral("Nome"), edtCodConvenio, edtMatriculaConvenio);
            return true;
        } else if (chave(Qt::Key_F3)) {
            TFuncaoConfig::AbreForm(QStringLiteral("frmInstituicao"), 0, 0, 0);
            return true;
        }
    } else if (watched == edtCodGrupo) {
        if (saida(event)) edtCodGrupoExit();
        else if (chave(Qt::Key_F2) || chave(Qt::Key_F3)) {
            PesquisaGrupo();
            return true;
        }
    }
    // Exit events that ran a handler above also arrive here, as do keys that no branch claimed.
    return TfrmCustomBase::eventFilter(watched, event);
}

// A generic search; the chosen key goes into the box (the patient's field for
// a bound box) and the box's exit runs as if it had been typed.
void TfrmPaciente::pesquisaGenerica(const QString& titulo, const QString& sql, const QStringList& colunas,
                                    const QString& chave, const QString& filtro, QLineEdit* destino, QWidget* proximo)
{
    TfrmPesq_Generica* p = PesqGenerica();
    for (const QString& c : colunas) {
        // "Cod|Código|60" becomes field Cod, title Código and width 60. A missing part reads as
        // empty text, or as width 0.
        const QStringList partes = c.split(QLatin1Char('|'));
        p->AdicionaColuna(partes.value(0), partes.value(1), QStringLiteral("E"), partes.value(2).toInt());
    }
    const QString escolhido = p->Pesquisa(titulo, chave, filtro, sql, false);
    // An empty key means that nothing was chosen: the box, the patient and the focus stay as they
    // were.
    if (escolhido.isEmpty()) return;
    // A bound box is filled through cdsPaciente, as the dataset holds the value it shows; setting
    // just the text is for the boxes with no link.
    if (DataBinding::linkOf(destino)) {
        TFuncaoConfig::PreencheCampoPesquisa(cdsPaciente, destino, proximo, escolhido);
    } else {
        destino->setText(escolhido);
        if (proximo) proximo->setFocus(Qt::OtherFocusReason);
    }
    // The exit is called directly so that the name belonging to the new code appears without
    // depending on a focus change. A destination not listed here gets only its value.
    if (destino == dbedtUPS) dbedtUPSExit();
    else if (destino == dbedtCodPai) dbedtCodPaiExit();
    else if (destino == dbedtCodMae) dbedtCodMaeExit();
    else if (destino == dbedtRGPais) dbedtRGPaisExit();
    else if (destino == edtCodPrograma) edtCodProgramaExit();
    else if (destino == edtCodMed) edtCodMedExit();
    else if (destino == edtCodConvenio) edtCodConvenioExit();
}

// Shared look-up for codes that are numbers. It touches nothing but the name box, so it can run
// while a patient is merely being looked at without putting him in edit.
void TfrmPaciente::mostraNome(QLineEdit* nome, const QString& sql, const QString& codigo)
{
    // Cleared before the code is examined, so a blank, non-numeric or unknown code cannot leave
    // the name of the previous one on screen.
    nome->clear();
    bool ok = false;
    const qint64 c = codigo.trimmed().toLongLong(&ok);
    if (!ok) return;
    const QVariant v = Conexao()->selectValue(sql, {c});
    if (v.isValid()) nome->setText(v.toString());
}

// ---------------------------------------------------------------- look-ups

void TfrmPaciente::dbedtUPSExit()
{
    mostraNome(edtNomeUPS, QStringLiteral("select nfan from ups where cod = ?"), dbedtUPS->text());
}

// Unlike the look-ups through mostraNome, this stores the name found in NPAI_PACIENTES, the
// patient's own copy. A blank or unknown code returns early and keeps the name already there, so a
// father who is not a registered patient can still be recorded by name.
void TfrmPaciente::dbedtCodPaiExit()
{
    bool ok = false;
    const qint64 c = dbedtCodPai->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    const QVariant v =
        Conexao()->selectValue(QStringLiteral("select nome_pacientes from pacientes where codi_pacientes = ?"), {c});
    if (!v.isValid()) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("NPAI_PACIENTES"), v);
}

// Same rule as for the father, on NMAE_PACIENTES: only a code that finds a patient replaces the
// mother's name.
void TfrmPaciente::dbedtCodMaeExit()
{
    bool ok = false;
    const qint64 c = dbedtCodMae->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    const QVariant v =
        Conexao()->selectValue(QStringLiteral("select nome_pacientes from pacientes where codi_pacientes = ?"), {c});
    if (!v.isValid()) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("NMAE_PACIENTES"), v);
}

// Entering an empty city box proposes the city configured in dmConexao. A city already filled in
// is kept, and a read-only window must not change the patient just because the focus passed
// through.
void TfrmPaciente::dbedtCidadeEnter()
{
    if (!dbedtCidade->text().isEmpty() || !dmConexao || SomenteLeitura) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("CODI_CIDADES"), dmConexao->PrefeituraCidade);
    // The name comes along from the configuration, so it shows before the exit looks it up.
    edtNomeCidade->setText(dmConexao->NomeCidade);
}

// Looks the name up with the code passed as text, not converted to a number as mostraNome does.
// The name is cleared first, which also makes the district and street boxes ask for a city if this
// code finds none.
void TfrmPaciente::dbedtCidadeExit()
{
    edtNomeCidade->clear();
    const QString codigo = dbedtCidade->text().trimmed();
    if (!codigo.isEmpty()) {
        const QVariant v =
            Conexao()->selectValue(QStringLiteral("select nome_cidades from cidades where codi_cidades = ?"), {codigo});
        if (v.isValid()) edtNomeCidade->setText(v.toString());
    }
    if (!m_carregando) ExigeMunicipio = dmConexao && codigo == dmConexao->PrefeituraNome;
}

void TfrmPaciente::dbedtBairroExit()
{
    mostraNome(edtNomeBairro, QStringLiteral("select nome_bairros from bairros where codi_bairros = ?"), dbedtBairro->text());
}

void TfrmPaciente::dbedtRuaExit()
{
    mostraNome(edtNomeRua, QStringLiteral("select nome_ruas from ruas where codi_ruas = ?"), dbedtRua->text());
}

void TfrmPaciente::dbedtRGPaisChange()
{
    mostraNome(edtNomePais, QStringLiteral("select nome_pais from paises where codi_pais = ?"), dbedtRGPais->text());
}

// The name is looked up again before deciding whether it may be edited. With a code present the
// box is locked, so the name shown cannot drift away from the code.
void TfrmPaciente::dbedtRGPaisExit()
{
    dbedtRGPaisChange();
    if (!dbedtRGPais->text().trimmed().isEmpty()) {
        edtNomePais->setReadOnly(true);
        return;
    }
    // No country: a name may be typed (it is not stored).
    edtNomePais->setReadOnly(false);
    edtNomePais->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- combos

void TfrmPaciente::cbCodigoListaExit(QComboBox* Combo)
{
    // No choice means nothing to write, so passing through an empty combo keeps the stored code;
    // clearing it is the job of the Delete key.
    if (m_carregando || Combo->currentIndex() < 0) return;
    const char* campo = Combo == cbRaca       ? "RACA"
        : Combo == cbECivil                    ? "ECIVIL"
        : Combo == cbEscolaridade              ? "ESCOLAR_COD"
        : Combo == cbOrgaoRG                   ? "RGID_ORGAOEMISSOR"
        : Combo == cbTipoCertidao              ? "TIPO_CERTIDAO"
                                               : nullptr;
    // A combo that is not listed leaves before editaPaciente, so the patient is not marked as
    // edited for nothing.
    if (!campo) return;
    editaPaciente();
    cdsPaciente->SetValue(QLatin1String(campo), Combo->currentData().toString());
}

// Keeps the rule that an ethnicity exists only alongside an indigenous race. For such a race it
// just enables the combo; for another it clears the choice on screen and then the stored code.
void TfrmPaciente::cbRacaChange()
{
    const bool indigena = RacaIndigena(cbRaca->currentText());
    cbEtnia->setEnabled(indigena);
    if (indigena) return;
    {
        // The blocker keeps the combo from announcing this change as if the user had made it; the
        // inner braces end it before the column is handled.
        const QSignalBlocker b(cbEtnia);
        cbEtnia->setCurrentIndex(-1);
    }
    // Tested first so that a patient without an ethnicity is not put in edit merely because his
    // race was shown.
    if (!cdsPaciente->FieldByName(QStringLiteral("COD_ETNIA"))->IsNull()) {
        editaPaciente();
        cdsPaciente->FieldByName(QStringLiteral("COD_ETNIA"))->Clear();
    }
}

// Stores the item's data as it is, without the conversion to text made for the other code lists;
// with no choice the column keeps its value.
void TfrmPaciente::cbEtniaExit()
{
    if (cbEtnia->currentIndex() < 0) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("COD_ETNIA"), cbEtnia->currentData());
}

// Same as the ethnicity: leaving the combo without a choice writes nothing.
void TfrmPaciente::cbFreqEscolaExit()
{
    if (cbFreqEscola->currentIndex() < 0) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("FREQUENTAESCOLA"), cbFreqEscola->currentData());
}

// ---------------------------------------------------------------- dates

void TfrmPaciente::dbedtNascExit()
{
    const QString texto = dbedtNasc->text();
    // An empty or half-typed date has no age, so the old one is removed and no message is shown.
    if (!TDateEdit::IsValidDate(texto)) {
        edtIdade->clear();
        return;
    }
    const QDate nasc = TDateEdit::TextToDate(texto);
    // The age is measured up to the session date, the same date used to recognise a birth in the
    // future.
    TFuncaoGeral::MostraIdade(edtIdade, nasc, TFuncaoGeral::DataSessao());
    // Both cases only warn; the date stays and the focus moves on. At exactly 100 years there is
    // no message, at 101 there is.
    if (nasc > TFuncaoGeral::DataSessao()) TFuncaoGeral::Mensagem(QStringLiteral("Data de Nascimento superior a Data Atual"));
    else if (TFuncaoGeral::Idade(nasc) > 100) TFuncaoGeral::Mensagem(QStringLiteral("Paciente com mais de 100 anos"));
}

// Reads the text of the box and not the field, so it can tell a blank date, which is accepted,
// from a malformed one. It warns without holding the user there.
void TfrmPaciente::dbedtDtFalecidoExit()
{
    const QString texto = dbedtDtFalecido->text();
    if (!TDateEdit::IsEmptyDate(texto) && !TDateEdit::IsValidDate(texto))
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Falecimento inválida"));
}

// Unticking disables the three boxes but does not empty them.
void TfrmPaciente::dbchkFalecidoClick()
{
    const bool marcado = dbchkFalecido->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtDtFalecido, dbedtObitoLocal, dbedtObitoCausa})
        w->setEnabled(marcado);
}

// A patient marked as deceased becomes inactive when the box is left. Removing the tick later does
// not make him active again: that is up to the active box.
void TfrmPaciente::dbchkFalecidoExit()
{
    if (!dbchkFalecido->isChecked() || !cdsPaciente->Active()) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("ATIVO"), QStringLiteral("N"));
}

void TfrmPaciente::dbchkDoadorClick()
{
    const bool marcado = dbchkDoador->isChecked();
    dbedtDtDoador->setEnabled(marcado);
    // The stored date goes away with the tick. The null test avoids putting in edit a patient who
    // had no donor date.
    if (!marcado && cdsPaciente->Active() && !cdsPaciente->FieldByName(QStringLiteral("DTDOADOR"))->IsNull()) {
        editaPaciente();
        cdsPaciente->FieldByName(QStringLiteral("DTDOADOR"))->Clear();
    }
}

// Works on the dataset's value, so an empty or invalid date ends the check. The comparison with
// the birth date comes first because its message is the more precise; only then is the general
// limit tested.
void TfrmPaciente::dbedtRGDataExit()
{
    const QDate data = cdsPaciente->FieldByName(QStringLiteral("RGID_DATAEMISSAO"))->AsDate();
    if (!data.isValid()) return;
    const QDate nasc = cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    // Without a known birth date the comparison is skipped; an issue date equal to the birth date
    // is accepted.
    if (nasc.isValid() && data < nasc) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de emissão não pode ser menor que data do nascimento"));
        dbedtRGData->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!TFuncaoGeral::ValidaDataLimite(TFuncaoGeral::FormataData(data), kDiasAntes, kDiasDepois))
        dbedtRGData->setFocus(Qt::OtherFocusReason);
}

// Like the identity card date, but it also supplies the certificate year. A date before the birth
// returns early, so it does not overwrite the year.
void TfrmPaciente::dbedtCertDataExit()
{
    const QDate data = cdsPaciente->FieldByName(QStringLiteral("DATAEMISSAO_CERTIDAO"))->AsDate();
    if (!data.isValid()) return;
    const QDate nasc = cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    if (nasc.isValid() && data < nasc) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de emissão não pode ser menor que data do nascimento"));
        dbedtCertData->setFocus(Qt::OtherFocusReason);
        return;
    }
    editaPaciente();
    // A certificate issued on 15/03/2010 sets the year to "2010".
    cdsPaciente->SetValue(QStringLiteral("CERT_ANO"), data.toString(QStringLiteral("yyyy")));
    if (!TFuncaoGeral::ValidaDataLimite(TFuncaoGeral::FormataData(data), kDiasAntes, kDiasDepois))
        dbedtCertData->setFocus(Qt::OtherFocusReason);
}

// The issue date wins over the typed year: with a date in 2010, a typed 2011 goes back to 2010.
// With no date the typed year stands.
void TfrmPaciente::dbedtCertAnoExit()
{
    const QDate data = cdsPaciente->FieldByName(QStringLiteral("DATAEMISSAO_CERTIDAO"))->AsDate();
    if (!data.isValid()) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("CERT_ANO"), data.toString(QStringLiteral("yyyy")));
}

void TfrmPaciente::edtGestanteEnter() { DataGestanteAnterior = edtGestante->DateText(); }

// No field is written here. Putting the patient in edit is how a change in this box, which the
// dataset does not see, is made to count as a change to the patient.
void TfrmPaciente::edtGestanteExit()
{
    if (edtGestante->DateText() != DataGestanteAnterior) editaPaciente();
}

// ---------------------------------------------------------------- documents

void TfrmPaciente::edtCertMatriculaExit()
{
    // Spaces at the ends are removed first, because the length test and the fixed positions below
    // depend on it.
    const QString m = edtCertMatricula->text().trimmed();
    // 1.
    if (m.isEmpty()) return;
    // 2.
    if (m.size() < 32) {
        TFuncaoGeral::Mensagem(QStringLiteral("A matrícula da Certidão deve ter 32 caracteres."));
        // A short number is discarded and asked for again; none of the columns has been touched
        // yet.
        edtCertMatricula->clear();
        edtCertMatricula->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 3.
    if (m.at(14) != QLatin1Char('1') && m.at(14) != QLatin1Char('2')) {
        // Position 14, counted from 0, is the certificate type, and only 1 or 2 is accepted. The
        // typed text stays so that it can be corrected, and the columns keep their values.
        TFuncaoGeral::Mensagem(QStringLiteral("A matrícula invalida, digite novamente."));
        return;
    }
    // 4.
    editaPaciente();
    // Fixed widths of 6, 2, 2, 4, 1, 5, 3, 7 and 2 make up the 32 characters. Thus
    // 12345601552010112345123123456789 gives 123456, 01, 55, 2010, type 1, 12345, 123, 1234567 and
    // 89. The type at position 14 is skipped here and handled through its combo below.
    cdsPaciente->SetValue(QStringLiteral("CARTORIO_CERTIDAO"), m.mid(0, 6));
    cdsPaciente->SetValue(QStringLiteral("CERT_ACERVO"), m.mid(6, 2));
    cdsPaciente->SetValue(QStringLiteral("CERT_REGISTRO_CIVIL"), m.mid(8, 2));
    cdsPaciente->SetValue(QStringLiteral("CERT_ANO"), m.mid(10, 4));
    cdsPaciente->SetValue(QStringLiteral("LIVRO_CARTORIO"), m.mid(15, 5));
    cdsPaciente->SetValue(QStringLiteral("FOLHATERMO_CARTORIO"), m.mid(20, 3));
    cdsPaciente->SetValue(QStringLiteral("CERTIDAO"), m.mid(23, 7));
    cdsPaciente->SetValue(QStringLiteral("CERT_DIGITO_VERIF"), m.mid(30, 2));
    // The type is looked up as a number first and then, if that finds nothing, as text, so either
    // kind of item data in the combo works.
    const int tipo = cbTipoCertidao->findData(m.mid(14, 1).toInt());
    {
        const QSignalBlocker b(cbTipoCertidao);
        cbTipoCertidao->setCurrentIndex(tipo >= 0 ? tipo : cbTipoCertidao->findData(m.mid(14, 1)));
    }
    // The signals were blocked above, so the exit is called by hand to store TIPO_CERTIDAO. If
    // neither search found an item, the index is -1 and nothing is stored.
    cbCodigoListaExit(cbTipoCertidao);
}

void TfrmPaciente::grpCertidaoExit() { mostraCertidao(); }

// The registration number rebuilt from its nine parts.
void TfrmPaciente::mostraCertidao()
{
    if (!cdsPaciente->Active()) return;
    // The parts come from the dataset and not from the boxes, so values written by code are
    // included as well.
    auto texto = [this](const char* c) { return cdsPaciente->FieldByName(QLatin1String(c))->AsString(); };
    // The order must match the positions used in edtCertMatriculaExit; changing one without the
    // other would scramble the number on its next split.
    const QStringList partes{texto("CARTORIO_CERTIDAO"), texto("CERT_ACERVO"), texto("CERT_REGISTRO_CIVIL"),
                             texto("CERT_ANO"), texto("TIPO_CERTIDAO"), texto("LIVRO_CARTORIO"),
                             texto("FOLHATERMO_CARTORIO"), texto("CERTIDAO"), texto("CERT_DIGITO_VERIF")};
    for (const QString& p : partes)
        if (p.isEmpty()) {
            // One missing part is enough to show no number, since a partial one could not be split
            // again by position.
            edtCertMatricula->clear();
            return;
        }
    const QString m = partes.join(QString());
    // The length catches parts shorter than their place: a book typed as "123" instead of "00123"
    // gives 30 characters, so the box is emptied and not filled with a shifted number.
    if (m.size() == 32) edtCertMatricula->setText(m);
    else edtCertMatricula->clear();
}

// Brings the number to at least five digits in the dataset. Blank or non-numeric content is left
// as it was typed.
void TfrmPaciente::dbedtNumCartaoExit()
{
    if (!cdsPaciente->Active()) return;
    const QString n = cdsPaciente->FieldByName(QStringLiteral("NUMCARTAOAGENDA"))->AsString().trimmed();
    if (n.isEmpty()) return;
    bool ok = false;
    const qint64 v = n.toLongLong(&ok);
    if (!ok) return;
    // 42 becomes "00042"; a number with more than five digits keeps them all.
    const QString formatado = QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'));
    // Already in shape, so the patient is not put in edit just for leaving the box.
    if (formatado == n) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("NUMCARTAOAGENDA"), formatado);
}

// ---------------------------------------------------------------- name and numbers

void TfrmPaciente::dbedtNomeEnter() { NomeAnterior = dbedtNome->text(); }

// Two checks in sequence: whether a saved patient may be renamed at all, and then whether someone
// else has the new name. A refused rename returns before the homonym search, as the old name is
// back.
void TfrmPaciente::dbedtNomeExit()
{
    const QString nome = dbedtNome->text();
    if (nome.trimmed().isEmpty() || !cdsPaciente->Active()) return;
    // A patient counts as saved if he is neither being inserted nor an insertion posted to the
    // dataset but not yet applied. A new patient can therefore have his name corrected without the
    // permission.
    const bool salvo = cdsPaciente->State() != TDataSetState::dsInsert
        && cdsPaciente->UpdateStatus() != TUpdateStatus::usInserted;
    // Only the setting "N" forbids the rename; another value lets it through.
    if (salvo && nome != NomeAnterior
        && TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Alterar_Nome_Pac"), QStringLiteral("F"))
            == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário não tem permissão para alterar nome do Paciente"));
        editaPaciente();
        cdsPaciente->SetValue(QStringLiteral("NOME_PACIENTES"), NomeAnterior);
        // F4 leaves the box before it saves: that save keeps the patient on
        // screen, under his name, instead of moving on to a new one.
        m_renomeRecusado = true;
        // A zero timer fires once control returns to the event loop, so the flag lasts through the
        // event being handled, including a save started by it, and does not block later saves.
        QTimer::singleShot(0, this, [this] { m_renomeRecusado = false; });
        return;
    }
    // An unchanged name was not typed now, so the homonym question is not repeated on each visit
    // to the box.
    if (nome == NomeAnterior) return;
    // Homonyms.
    const auto linhas = Conexao()->select(
        QStringLiteral("Select Codi_Pacientes, Nasc_Pacientes, NMae_Pacientes, nsus from Pacientes where "
                       "Nome_Pacientes = ? and Codi_Pacientes <> ?"),
        {nome, codigoAtual()});
    if (linhas.isEmpty()) return;
    // Only the first homonym is described, even if there are several.
    const QVariantList& l = linhas.first();
    const QString texto = QStringLiteral("Este nome já está cadastrado para o código [") + l.value(0).toString()
        + QStringLiteral("]\r\nNome Mãe.: ") + l.value(2).toString() + QStringLiteral("\r\nData Nascto.: ")
        + (l.value(1).isNull() ? QString() : l.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")))
        + QStringLiteral("    Cartão SUS.: ") + l.value(3).toString() + QStringLiteral("\r\nDeseja continuar o cadastro ?");
    // Answering No works like the cancel button; answering Yes keeps the repeated name, since
    // homonyms are allowed.
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Morvexa"), texto, mbYes | mbNo) == mbNo) btnCancelarClick();
}

// Warns when another patient has the same number, naming the first one found. It does not clear
// the number or hold the focus.
void TfrmPaciente::dbedtBolsaFamExit()
{
    const QString n = dbedtBolsaFam->text().trimmed();
    if (n.isEmpty()) return;
    const auto linhas = Conexao()->select(
        QStringLiteral("Select codi_pacientes as Cod, nome_pacientes as Nome from pacientes where BolsaFam = ? and "
                       "codi_pacientes <> ?"),
        {n, codigoAtual()});
    if (linhas.isEmpty()) return;
    TFuncaoGeral::Mensagem(QStringLiteral("Número do Bolsa Família já Cadastrado para ") + linhas.first().value(0).toString()
                           + QStringLiteral("-") + linhas.first().value(1).toString());
}

void TfrmPaciente::ContatoExit()
{
    if (!cdsPaciente->Active() || m_carregando) return;
    // Blank spaces do not count as a contact. These lines only enable or disable the ticks and do
    // not change them.
    dbchkEmail->setEnabled(!dbedtEmail->text().trimmed().isEmpty());
    dbchkSMS->setEnabled(!dbedtCelular->text().trimmed().isEmpty());
    dbchkFone->setEnabled(!dbedtFone->text().trimmed().isEmpty() || !dbedtCelular->text().trimmed().isEmpty());
}

// The card-number search: a patient chosen moves the window only when it is
// the one loaded (the patient dataset holds no other).
void TfrmPaciente::dbedtNSUSPesquisa()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("SUS"), QStringLiteral("Nro SUS"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 270);
    const QString escolhido = p->Pesquisa(
        QStringLiteral("Pacientes"), QStringLiteral("Codigo"), QStringLiteral("SUS"),
        QStringLiteral("select codi_pacientes as codigo, NSUS as SUS, nome_pacientes as nome from Pacientes order by nsus"),
        false);
    if (escolhido.isEmpty()) return;
    // Changes pending on the loaded patient are dropped before the search for the chosen code;
    // giving up the search returns above and keeps them.
    cdsPaciente->Cancel();
    cdsPaciente->Locate(QStringLiteral("CODI_PACIENTES"), escolhido.toLongLong());
}

void TfrmPaciente::cbMunicNascPesquisa()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("codi_cidades"), QStringLiteral("Código"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("nome_cidades"), QStringLiteral("Nome do Município"), QStringLiteral("E"), 270);
    const QString escolhido =
        p->Pesquisa(QStringLiteral("Municípios"), QStringLiteral("codi_cidades"), QStringLiteral("nome_cidades"),
                    QStringLiteral("select codi_cidades, nome_cidades from cidades order by nome_cidades"), false);
    // An abandoned search returns an empty text, which fails the conversion, so one test covers
    // both that and a key that is not a number.
    bool ok = false;
    const qint64 codigo = escolhido.toLongLong(&ok);
    if (!ok) return;
    editaPaciente();
    cdsPaciente->SetValue(QStringLiteral("COD_MUNICIPIO_NASC"), codigo);
    // The column is already written, so the combo is moved silently to match it. A city missing
    // from its list leaves it with no choice, while the code remains stored.
    const QSignalBlocker b(cbMunicNasc);
    cbMunicNasc->setCurrentIndex(cbMunicNasc->findData(codigo));
}

// The kinship chosen here is only checked by the save: the family register keeps it.
void TfrmPaciente::edtCodParentescoPesquisa()
{
    // The query lists the active names of the PARENTESCO type only, as the same table also holds
    // names of other types.
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Parente"), QStringLiteral("E"), 270);
    const QString escolhido = p->Pesquisa(
        QStringLiteral("Parentes"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t on t.cod = n.tab_tipo_cod where "
                       "n.ativo = 'S' and Upper(t.nome) = 'PARENTESCO'"),
        false);
    if (escolhido.isEmpty()) return;
    edtCodParentesco->setText(escolhido);
    grdFamiliares->setFocus(Qt::OtherFocusReason);
}

// Passes the code on as text and shows whatever name comes back, without touching the patient.
void TfrmPaciente::edtCodParentescoChange()
{
    edtNomeParentesco->setText(
        TFuncaoConfig::NomeTabNome(QStringLiteral("PARENTESCO"), edtCodParentesco->text().trimmed(), QString()));
}

// The family register receives its code through dmConexao and not as an argument, so it has to be
// set before the form opens. With no numeric code the form still opens and CodigoFamilia keeps its
// earlier value.
void TfrmPaciente::btnAbreFamiliaClick()
{
    bool ok = false;
    const int familia = edtCodFamilia->text().trimmed().toInt(&ok);
    if (ok && dmConexao) dmConexao->CodigoFamilia = familia;
    TFuncaoConfig::AbreForm(QStringLiteral("frm_familia"), 0, 0, 0);
}
