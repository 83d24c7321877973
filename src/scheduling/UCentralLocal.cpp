/*
 * Edits the CENTRALLOCAL rows on the base registration form, adding an address whose street,
 * district and municipality are stored as codes. The names beside those codes are not bound to the
 * dataset: they are looked up again when a code edit loses focus, after a search and after a move.
 * A save runs from SalvaPendencias through ValidaGravacao, posts the record and ends in Aplica. A
 * key already taken is noted by the reconcile handler in m_conflitoChave, which Aplica hands on so
 * that a new code can be used.
 */
#include "UCentralLocal.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCentral.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmCentralLocal);

namespace {
const QString kTabela = QStringLiteral("CENTRALLOCAL");
const QString kChave = QStringLiteral("COD");
} // namespace

TfrmCentralLocal::TfrmCentralLocal(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsLocal"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmCentralLocal"));
    setWindowTitle(QStringLiteral("Central de Marcação - Locais de Consulta"));
    // Second name for the base form's dataset, not a second dataset: a change made through either
    // pointer is seen through both.
    cdsLocal = cdsCadastro;
    cdsLocal->CommandText = QStringLiteral(
        "Select COD, NOME, LOGRAD, NUM, COMPL, BAIRRO_COD, MUNICIPIO from CENTRALLOCAL order by COD");
    // Sorts apply errors in two. A taken COD only raises m_conflitoChave, because Aplica can still
    // answer it with a fresh code; other errors go to ErroReconciliacao.
    cdsLocal->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    btnCancelar->setText(QStringLiteral("Cancelar"));
    dbedtNome->setMaxLength(50);

    // Builds a code edit. The event filter is what gives it the F2/F3 search and the name lookup
    // on leaving, so a code edit made without it would keep a stale name beside it.
    auto codigo = [this](const char* nome) {
        QLineEdit* e = componente<QLineEdit>(this, nome);
        e->setMaximumWidth(90);
        Central::SoDigitos(e, 12);
        e->installEventFilter(this);
        return e;
    };
    // Builds a name edit that shows a lookup result only: it takes neither typing nor focus, and
    // it is filled by the Exit methods.
    auto nome = [this](const char* n) {
        QLineEdit* e = componente<QLineEdit>(this, n);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // NoFocus keeps a click on the button from taking the focus out of the code edit, so the click
    // alone does not set off that edit's exit lookup.
    auto pesquisa = [this](const char* n, const QString& texto) {
        auto* b = botao<QToolButton>(this, n, texto);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    dbedtLograd = codigo("dbedtLograd");
    edtNomeLograd = nome("edtNomeLograd");
    spbtnPesqLograd = pesquisa("spbtnPesqLograd", QStringLiteral("..."));
    spbtnCriaLograd = pesquisa("spbtnCriaLograd", QStringLiteral("+"));
    dbedtNum = componente<QLineEdit>(this, "dbedtNum");
    dbedtNum->setMaxLength(10);
    dbedtNum->setMaximumWidth(90);
    dbedtCompl = componente<QLineEdit>(this, "dbedtCompl");
    dbedtCompl->setMaxLength(50);
    dbedtBairro = codigo("dbedtBairro");
    edtNomeBairro = nome("edtNomeBairro");
    spbtnPesqBairro = pesquisa("spbtnPesqBairro", QStringLiteral("..."));
    spbtnCriaBairro = pesquisa("spbtnCriaBairro", QStringLiteral("+"));
    dbedtMunicipio = codigo("dbedtMunicipio");
    edtNomeMunicipio = nome("edtNomeMunicipio");
    spbtnPesqMunicipio = pesquisa("spbtnPesqMunicipio", QStringLiteral("..."));
    spbtnCriaMunicipio = pesquisa("spbtnCriaMunicipio", QStringLiteral("+"));

    // Grid row of the next line, advanced by linha after both cells are placed: Logradouro gets
    // row 2, Número 3, Complemento 4, Bairro 5 and Município 6.
    int l = 2;
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Central::NomeiaBotoes(texto, resto);
        gradeCampos->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        gradeCampos->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Logradouro:"), dbedtLograd, {spbtnPesqLograd, spbtnCriaLograd, edtNomeLograd});
    linha(QStringLiteral("Número:"), dbedtNum, {});
    linha(QStringLiteral("Complemento:"), dbedtCompl, {});
    linha(QStringLiteral("Bairro:"), dbedtBairro, {spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro});
    linha(QStringLiteral("Município:"), dbedtMunicipio, {spbtnPesqMunicipio, spbtnCriaMunicipio, edtNomeMunicipio});
    Central::OrdemTab({dbedtCodigo, dbedtNome, dbedtLograd, dbedtNum, dbedtCompl, dbedtBairro, dbedtMunicipio, btnGravar});

    DataBinding::bindEdit(dbedtLograd, cdsLocal, QStringLiteral("LOGRAD"));
    DataBinding::bindEdit(dbedtNum, cdsLocal, QStringLiteral("NUM"));
    DataBinding::bindEdit(dbedtCompl, cdsLocal, QStringLiteral("COMPL"));
    DataBinding::bindEdit(dbedtBairro, cdsLocal, QStringLiteral("BAIRRO_COD"));
    DataBinding::bindEdit(dbedtMunicipio, cdsLocal, QStringLiteral("MUNICIPIO"));

    connect(spbtnPesqLograd, &QToolButton::clicked, this,
            [this] { pesquisaEndereco(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqLograd"), dbedtLograd, dbedtNum); });
    connect(spbtnPesqBairro, &QToolButton::clicked, this,
            [this] { pesquisaEndereco(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), dbedtBairro, dbedtLograd); });
    connect(spbtnPesqMunicipio, &QToolButton::clicked, this, [this] {
        pesquisaEndereco(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqMunicipio"), dbedtMunicipio, dbedtLograd);
    });
    // Returns a click handler holding its own copy of the form name, since the parameter is gone
    // by the time of the click. The upper-case setting is read at the click too, and counts as 0
    // while dmConexao is null.
    const auto cria = [](const QString& form) {
        return [form] { TFuncaoConfig::AbreForm(form, dmConexao && dmConexao->LetraMaiuscula ? 1 : 0, 0, 0); };
    };
    connect(spbtnCriaLograd, &QToolButton::clicked, this, cria(QStringLiteral("frmLogradouro")));
    connect(spbtnCriaBairro, &QToolButton::clicked, this, cria(QStringLiteral("frmBairro")));
    connect(spbtnCriaMunicipio, &QToolButton::clicked, this, cria(QStringLiteral("frmMunicipio")));
}

// F2 and F3 on the three code edits are consumed here; on another watched widget they go to the
// base class. A focus-out accepted by SaidaReal refreshes the matching name and is still passed
// on, so the base class sees it as well.
bool TfrmCentralLocal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            const bool maiuscula = dmConexao && dmConexao->LetraMaiuscula;
            if (watched == dbedtLograd) TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmLogradouro"), spbtnPesqLograd, k, maiuscula);
            else if (watched == dbedtBairro) TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmBairro"), spbtnPesqBairro, k, maiuscula);
            else if (watched == dbedtMunicipio)
                TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmMunicipio"), spbtnPesqMunicipio, k, maiuscula);
            else return TfrmCadEndereco::eventFilter(watched, event);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtLograd) dbedtLogradExit();
        else if (watched == dbedtBairro) dbedtBairroExit();
        else if (watched == dbedtMunicipio) dbedtMunicipioExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// Common path of the three search buttons. botaoNome identifies the button to the search, edit
// receives the code and proximo is the control handed on to follow it. AposMover comes last
// because a code filled in by the program causes no focus-out on its edit, and the name would stay
// that of the earlier code.
void TfrmCentralLocal::pesquisaEndereco(const QString& form, const QString& botaoNome, QLineEdit* edit, QWidget* proximo)
{
    if (SomenteLeitura) return;
    TPesq_Monta::Pesquisa(form, botaoNome, false, edit, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsLocal, edit, proximo);
    AposMover();
}

void TfrmCentralLocal::IniciaRegistro() { NovoLocal(); }

// Append must come before the SetValue calls, which fill the new record. Does nothing while the
// dataset is closed.
void TfrmCentralLocal::NovoLocal()
{
    if (!cdsLocal->Active()) return;
    cdsLocal->Append();
    // The code is provisional: nothing reserves it until the record is applied, so another
    // workstation may take it first. Aplica supplies a new one in that case.
    cdsLocal->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    if (dmConexao && !dmConexao->PrefeituraCidade.trimmed().isEmpty())
        cdsLocal->SetValue(QStringLiteral("MUNICIPIO"), dmConexao->PrefeituraCidade.trimmed().toLongLong());
    AposMover();
    FocaControle(dbedtNome);
}

// Recomputes the three names for the record now shown; without it they would still describe the
// record shown before.
void TfrmCentralLocal::AposMover()
{
    dbedtLogradExit();
    dbedtBairroExit();
    dbedtMunicipioExit();
}

// Reads the code from the edit and not from the dataset, so the name follows what is on screen
// even before the record is posted. The other two Exit methods work the same way.
void TfrmCentralLocal::dbedtLogradExit()
{
    edtNomeLograd->setText(Central::NomeDoCodigo(QStringLiteral("select NOME_RUAS from RUAS where CODI_RUAS = ?"), dbedtLograd->text()));
}

void TfrmCentralLocal::dbedtBairroExit()
{
    // Of the three names, this is the one turned to upper case for display.
    edtNomeBairro->setText(
        Central::NomeDoCodigo(QStringLiteral("select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?"), dbedtBairro->text()).toUpper());
}

void TfrmCentralLocal::dbedtMunicipioExit()
{
    edtNomeMunicipio->setText(
        Central::NomeDoCodigo(QStringLiteral("select NOME_CIDADES from CIDADES where CODI_CIDADES = ?"), dbedtMunicipio->text()));
}

// True means the caller may go on, false that the user must stay on the record. Answering no to
// the question cancels the changes and so also returns true; a failed validation or a failed write
// returns false.
bool TfrmCentralLocal::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsLocal, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        btnCancelarClick();
        return true;
    }
    if (!ValidaGravacao()) return false;
    // Posts the open edit. It has to follow ValidaGravacao, which needs the insert state, and
    // precede Aplica, which counts only posted changes.
    cdsLocal->CheckBrowseMode();
    return Aplica();
}

// Checks the name in the edit buffer, before the post. Blanks alone count as empty.
bool TfrmCentralLocal::ValidaGravacao()
{
    const QString nome = cdsLocal->FieldByName(QStringLiteral("NOME"))->AsString();
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do local vazio"), dbedtNome);
        return false;
    }
    // The search for an equal name is made for new records only: an existing record would find its
    // own row in the table and be refused. Renaming is therefore not checked here.
    if (cdsLocal->State() == TDataSetState::dsInsert) {
        const QVariant existente =
            dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 COD from CENTRALLOCAL where NOME = ?"), {nome});
        if (existente.isValid() && !existente.isNull()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Nome de local já esta cadastrado no Código ") + existente.toString(), dbedtNome);
            return false;
        }
    }
    return true;
}

// Having no posted change counts as success. ApplyUpdates(0) tolerates no failed record, and the
// last function supplies the next COD when the one in the record is taken. A DbError becomes
// false, which SalvaPendencias returns to its caller.
bool TfrmCentralLocal::Aplica()
{
    if (cdsLocal->ChangeCount() == 0) return true;
    try {
        return AplicaComChaveLivre(
            cdsLocal, kChave, m_conflitoChave, [this] { return cdsLocal->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

// Asks first, then looks for a use of this COD in CENTRALAGENDA.LOCAL. A non-empty reason is shown
// and stops the deletion. Another table that comes to refer to a location needs its own entry in
// this list.
bool TfrmCentralLocal::ConfirmaExclusao()
{
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Excluir"), QStringLiteral("Excluir este registro ?"), mbYes | mbNo)
        == mbNo)
        return false;
    const QString motivo = PrimeiraGuarda(
        {{"CENTRALAGENDA", "LOCAL", "Impossivel excluir, este registro encontra-se em Marcação de Consulta"}},
        cdsLocal->FieldByName(kChave)->AsLargeInt());
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return false;
    }
    return true;
}

// Returns the chosen code as text. The column names given here must match the fields of the
// select.
QString TfrmCentralLocal::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Local"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Local"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Nome from CENTRALLOCAL order by Nome"), false);
}
