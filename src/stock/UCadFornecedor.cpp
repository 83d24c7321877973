/*
 * Edits suppliers of a single kind (pharmacy, transport or service), taken from dmConexao when the
 * window is first shown. That kind filters the query, is written into new records and decides
 * which rules a save applies. The five address levels share one structure holding their widgets
 * and lookup names, so the same code resolves, searches and opens them all. Leaving, scrolling and
 * searching all end in MostraNome, which shows the name behind a code. Saving checks the fields
 * before GravaRegistro, and deleting first asks the tables that may refer to the supplier.
 */
#include "UCadFornecedor.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "USelecionaAoEntrar.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

REGISTRA_CLASSE(TfrmCadFornecedor);

TfrmCadFornecedor::TfrmCadFornecedor(QWidget* parent)
    : TfrmCadFarmacia(QStringLiteral("FORNECEDORES"), QStringLiteral("CODI_FORNECEDORES"),
                      QStringLiteral("NOME_FORNECEDORES"), QStringLiteral("USU"), parent)
{
    setObjectName(QStringLiteral("frmCadFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Razão Social:"));
    dbedtNome->setMaxLength(100);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODI_FORNECEDORES"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME_FORNECEDORES"));

    // Length limit and field binding are set together, so the sizes given below are the longest
    // text each edit accepts.
    const auto edit = [this](const char* nome, const QString& campo, int tamanho) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setMaxLength(tamanho);
        DataBinding::bindEdit(e, cdsCadastro, campo);
        return e;
    };
    const auto check = [this](const char* nome, const QString& texto, const QString& campo) {
        auto* c = componente<QCheckBox>(this, nome);
        c->setText(texto);
        DataBinding::bindCheckBox(c, cdsCadastro, campo);
        return c;
    };
    dbedtFantasia = edit("dbedtFantasia", QStringLiteral("NOME_FANTASIA"), 100);
    dbedtCNPJ = edit("dbedtCNPJ", QStringLiteral("CNPJ_FORNECEDORES"), 14);
    // Shown with its punctuation, stored as the 14 digits.
    DataBinding::setEditMask(dbedtCNPJ, QStringLiteral("99.999.999\\/9999\\-99;0;_"));
    dbchkDistribuidor = check("dbchkDistribuidor", QStringLiteral("Distribuidor"), QStringLiteral("DISTRIBUIDOR"));
    dbchkFabricante = check("dbchkFabricante", QStringLiteral("Fabricante"), QStringLiteral("FABRICANTE"));
    dbchkInternacional = check("dbchkInternacional", QStringLiteral("Internacional (Não possui CNPJ)"),
                               QStringLiteral("FORNEC_INTERNACIONAL"));
    dbedtFone = edit("dbedtFone", QStringLiteral("FONE_FORNECEDORES"), 20);
    dbedtRamal = edit("dbedtRamal", QStringLiteral("RAMAL_FORNECEDORES"), 10);
    dbedtFax = edit("dbedtFax", QStringLiteral("FAX_FORNECEDORES"), 20);
    dbedtFaxRamal = edit("dbedtFaxRamal", QStringLiteral("FAXR_FORNECEDORES"), 10);
    dbedtMail = edit("dbedtMail", QStringLiteral("MAIL_FORNECEDORES"), 100);
    dbedtContato = edit("dbedtContato", QStringLiteral("CONTATO_FONECEDORES"), 50);
    dbedtInternet = edit("dbedtInternet", QStringLiteral("INTERNET"), 100);
    dbedtIE = edit("dbedtIE", QStringLiteral("IE"), 20);
    dbedtIM = edit("dbedtIM", QStringLiteral("IM"), 20);
    // Each group joins a supplier column to the table that names its code: for the country,
    // PAIS_FORNECEDORES holds a CODI_PAIS of PAISES and NOME_PAIS is the text shown. The last
    // argument is the window that maintains that table. The column names follow no single pattern
    // (BAIRRO_COD, for one), so they are spelled out.
    Pais = criaEndereco("Pais", QStringLiteral("PAIS_FORNECEDORES"), QStringLiteral("PAISES"), QStringLiteral("CODI_PAIS"),
                        QStringLiteral("NOME_PAIS"), QStringLiteral("frmPaises"));
    Estado = criaEndereco("Estado", QStringLiteral("ESTADO_FORNECEDORES"), QStringLiteral("UEFE"),
                          QStringLiteral("CODI_UEFE"), QStringLiteral("NOME_UEFE"), QStringLiteral("frmEstado"));
    Municipio = criaEndereco("Municipio", QStringLiteral("MUNICIPIO_FORNECEDORES"), QStringLiteral("CIDADES"),
                             QStringLiteral("CODI_CIDADES"), QStringLiteral("NOME_CIDADES"), QStringLiteral("frmMunicipio"));
    Bairro = criaEndereco("Bairro", QStringLiteral("BAIRRO_COD"), QStringLiteral("BAIRROS"), QStringLiteral("CODI_BAIRROS"),
                          QStringLiteral("NOME_BAIRROS"), QStringLiteral("frmBairro"));
    Logradouro = criaEndereco("Logradouro", QStringLiteral("LOGRADOURO_FORNECEDORES"), QStringLiteral("RUAS"),
                              QStringLiteral("CODI_RUAS"), QStringLiteral("NOME_RUAS"), QStringLiteral("frmLogradouro"));
    dbedtNumero = edit("dbedtNumero", QStringLiteral("NUMERO_FORNECEDORES"), 10);
    dbedtComplemento = edit("dbedtComplemento", QStringLiteral("COMPLEMENTO_FORNECEDORES"), 50);
    dbedtCEP = edit("dbedtCEP", QStringLiteral("CEP"), 8);

    // Every call appends below the last row, so the order here is the order on screen. The
    // controls must already exist, and the CNPJ caption is kept in lblCNPJ because FormShow
    // colours it by kind.
    AdicionaLinha(QStringLiteral("Nome Fantasia:"), {dbedtFantasia});
    AdicionaLinha(QStringLiteral("CNPJ:"), {dbedtCNPJ, dbchkDistribuidor, dbchkFabricante, dbchkInternacional}, &lblCNPJ);
    AdicionaLinha(QStringLiteral("Telefone:"), {dbedtFone, new QLabel(QStringLiteral("Ramal:"), this), dbedtRamal});
    AdicionaLinha(QStringLiteral("Fax:"), {dbedtFax, new QLabel(QStringLiteral("Ramal:"), this), dbedtFaxRamal});
    AdicionaLinha(QStringLiteral("Email:"), {dbedtMail});
    AdicionaLinha(QStringLiteral("Contato:"), {dbedtContato});
    AdicionaLinha(QStringLiteral("Ender Internet:"), {dbedtInternet});
    AdicionaLinha(QStringLiteral("Inscr Estadual:"), {dbedtIE, new QLabel(QStringLiteral("Inscr Munic:"), this), dbedtIM});
    // Pointers to the members and not copies, so the five groups must have been filled by
    // criaEndereco before this list is walked.
    const QList<QPair<QString, Endereco*>> linhas = {{QStringLiteral("País:"), &Pais},
                                                     {QStringLiteral("Estado:"), &Estado},
                                                     {QStringLiteral("Município:"), &Municipio},
                                                     {QStringLiteral("Bairro:"), &Bairro},
                                                     {QStringLiteral("Logradouro:"), &Logradouro}};
    for (const auto& [rotuloTexto, e] : linhas) AdicionaLinha(rotuloTexto, {e->Codigo, e->Pesquisa, e->Cria, e->Nome});
    AdicionaLinha(QStringLiteral("Número:"), {dbedtNumero, new QLabel(QStringLiteral("Complem.:"), this), dbedtComplemento,
                                              new QLabel(QStringLiteral("CEP:"), this), dbedtCEP});

    // Needed for dbedtFantasiaEnter, dbedtCNPJKeyPress and dbedtCNPJExit, which are run from
    // eventFilter and not from signals.
    dbedtFantasia->installEventFilter(this);
    dbedtCNPJ->installEventFilter(this);
    // Pairs each level with the edit that follows it once a search has filled it: country, state,
    // city, district, street and finally the number. A new level has to be put into this chain as
    // well as into enderecos.
    const QList<QPair<Endereco*, QLineEdit*>> seguintes = {{&Pais, Estado.Codigo},
                                                           {&Estado, Municipio.Codigo},
                                                           {&Municipio, Bairro.Codigo},
                                                           {&Bairro, Logradouro.Codigo},
                                                           {&Logradouro, dbedtNumero}};
    for (const auto& [e, proximo] : seguintes) {
        // Plain pointers are taken because a structured binding cannot be captured portably by a
        // lambda. They point at members of the window, so they stay valid after the loop ends.
        Endereco* end = e;
        QLineEdit* prox = proximo;
        end->Codigo->installEventFilter(this);
        connect(end->Pesquisa, &QToolButton::clicked, this, [this, end, prox] { PesquisaEndereco(*end, prox); });
        connect(end->Cria, &QToolButton::clicked, this, [this, end] {
            // Opens the window that maintains this level's table, to add an entry that is missing.
            // The upper-case setting falls back to 0 without dmConexao.
            TFuncaoConfig::AbreForm(end->Janela, dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
        });
    }
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

// Builds the widgets of one address level and records where its name is looked up. The suffix
// gives the component names: "Pais" yields dbedtCodPais, edtNomePais, spbtnPesqPais and
// spbtnCriaPais. The name of the search button matters beyond the layout, since PesquisaEndereco
// passes it on to TPesq_Monta.
TfrmCadFornecedor::Endereco TfrmCadFornecedor::criaEndereco(const char* nome, const QString& campo, const QString& tabela,
                                                             const QString& chave, const QString& campoNome,
                                                             const QString& janela)
{
    Endereco e;
    const QByteArray n(nome);
    e.Codigo = componente<QLineEdit>(this, ("dbedtCod" + n).constData());
    DataBinding::bindEdit(e.Codigo, cdsCadastro, campo);
    e.Nome = componente<QLineEdit>(this, ("edtNome" + n).constData());
    // The name is only a display of the code's lookup and has no field behind it, so it cannot be
    // typed into and Tab passes over it.
    e.Nome->setReadOnly(true);
    e.Nome->setFocusPolicy(Qt::NoFocus);
    e.Pesquisa = botao<QToolButton>(this, ("spbtnPesq" + n).constData(), QStringLiteral("..."));
    // Without focus of its own the button leaves it where it is when clicked; PesquisaEndereco
    // then moves it to the right edit itself.
    e.Pesquisa->setFocusPolicy(Qt::NoFocus);
    e.Cria = botao<QToolButton>(this, ("spbtnCria" + n).constData(), QStringLiteral("+"));
    e.Cria->setFocusPolicy(Qt::NoFocus);
    e.Campo = campo;
    e.Tabela = tabela;
    e.CampoChave = chave;
    e.CampoNome = campoNome;
    e.Janela = janela;
    return e;
}

QList<TfrmCadFornecedor::Endereco*> TfrmCadFornecedor::enderecos()
{
    // Addresses of the members, so callers can write to the real groups. PesquisaEndereco tells
    // the levels apart by these addresses, and a copy would match none of them.
    return {&Pais, &Estado, &Municipio, &Bairro, &Logradouro};
}

bool TfrmCadFornecedor::eventFilter(QObject* watched, QEvent* event)
{
    // Tab and Shift+Tab leave the code and the CNPJ (their exits run) instead
    // of being swallowed as keys that are not digits.
    if ((watched == dbedtCodigo || watched == dbedtCNPJ) && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Goes straight to TfrmCustomBase, past the filters of both register bases and the CNPJ
        // check below.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return TfrmCustomBase::eventFilter(watched, event);
    }
    if (watched == dbedtFantasia && event->type() == QEvent::FocusIn) dbedtFantasiaEnter();
    if (watched == dbedtCNPJ) {
        // The answer of the CNPJ check is not used here: an invalid number brings a message, but
        // the event still goes on. The save is what refuses it.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) dbedtCNPJExit();
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Keys without text, such as the arrows, pass untouched. For the others the handler
            // turns a refused character into a null one, and returning true then keeps the key
            // from the edit.
            if (!k->text().isEmpty()) {
                QChar c = k->text().at(0);
                dbedtCNPJKeyPress(c);
                if (c.isNull()) return true;
            }
        }
    }
    for (Endereco* e : enderecos()) {
        if (watched != e->Codigo) continue;
        // The name follows the code as soon as its edit is left, whether the code was typed or
        // chosen.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) MostraNome(*e);
        if (event->type() == QEvent::KeyPress) {
            int tecla = static_cast<QKeyEvent*>(event)->key();
            // Both keys go to TeclaPesquisa with the level's search button, but only F3 also
            // carries the window name; F2 sends an empty one. The event ends here so that the edit
            // and the bases do not handle the key too.
            if (tecla == Qt::Key_F2 || tecla == Qt::Key_F3) {
                TFuncaoLocal::TeclaPesquisa(tecla == Qt::Key_F3 ? e->Janela : QString(), e->Pesquisa, tecla,
                                            dmConexao && dmConexao->LetraMaiuscula);
                return true;
            }
        }
    }
    return TfrmCadFarmacia::eventFilter(watched, event);
}

// ---------------------------------------------------------------- kind and opening

bool TfrmCadFornecedor::LeTipo()
{
    // The comparison is exact, including case. A missing dmConexao gives an empty kind, which is
    // refused like any unknown word: the text stays empty, the window is set to close and the
    // caller must stop.
    const QString tipo = dmConexao ? dmConexao->TipoFornecedor : QString();
    if (tipo != QLatin1String("Farm") && tipo != QLatin1String("Tran") && tipo != QLatin1String("Serv")) {
        TipoTexto.clear();
        // Closed once the showing is over.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return false;
    }
    // "Farm" is the remaining case and becomes "Farmacia". These words are stored in the TIPO
    // column and compared in the queries, so changing one would hide the suppliers already saved
    // under it.
    TipoTexto = tipo == QLatin1String("Tran")   ? QStringLiteral("Transporte")
                : tipo == QLatin1String("Serv") ? QStringLiteral("Serviço")
                                                : QStringLiteral("Farmacia");
    return true;
}

void TfrmCadFornecedor::FormShow(QObject* Sender)
{
    // 1. to 3. The kind is read when the window is shown and stays for its life.
    if (TipoTexto.isEmpty() && !LeTipo()) return;
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores - ") + TipoTexto);
    lblCNPJ->setStyleSheet(TipoTexto == QLatin1String("Farmacia") ? QStringLiteral("color: blue;") : QString());
    // Comes last because the kind has to be known by the time the dataset opens:
    // cdsCadastroBeforeOpen binds it to the query.
    TfrmCadFarmacia::FormShow(Sender);
}

void TfrmCadFornecedor::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    // The base runs first and its command is then replaced. Clearing the parameters leaves the
    // kind as the only one, matching the single :Tipo in the text.
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    DataSet.CommandText = QStringLiteral("Select * from Fornecedores where Tipo = :Tipo order by Codi_Fornecedores");
    DataSet.ClearParams();
    DataSet.SetParam(QStringLiteral("Tipo"), TipoTexto);
}

void TfrmCadFornecedor::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    TfrmCadFarmacia::cdsCadastroAfterScroll(DataSet);
    // The names are not fields of the dataset and would still show the previous supplier, so they
    // are looked up again for each record. That costs up to five small queries per move.
    for (Endereco* e : enderecos()) MostraNome(*e);
}

// Replaces the base version without calling it. It does nothing in a read-only window or before
// the dataset is open.
void TfrmCadFornecedor::NovoRegistro()
{
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    Ativa();
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    cdsCadastro->Insert();
    // The number is asked for by table and key alone, so the three kinds draw on the same codes.
    // It is provisional until the save.
    cdsCadastro->FieldByName(m_chave)->SetValue(TFuncaoGeral::ProximoCodigoTabela(m_tabela, m_chave));
    // Without the kind the saved record would be missing from this window's own query.
    cdsCadastro->FieldByName(QStringLiteral("TIPO"))->SetValue(TipoTexto);
    // The defaults decide what the save asks for: with both marks at "S" the distributor or
    // manufacturer rule already holds, while "N" for international makes the CNPJ compulsory.
    cdsCadastro->FieldByName(QStringLiteral("DISTRIBUIDOR"))->SetValue(QStringLiteral("S"));
    cdsCadastro->FieldByName(QStringLiteral("FABRICANTE"))->SetValue(QStringLiteral("S"));
    cdsCadastro->FieldByName(QStringLiteral("FORNEC_INTERNACIONAL"))->SetValue(QStringLiteral("N"));
    for (Endereco* e : enderecos()) e->Nome->clear();
    FocaControle(dbedtNome);
}

// ---------------------------------------------------------------- fields

void TfrmCadFornecedor::dbedtFantasiaEnter()
{
    // Proposes the company name as trade name when the edit is entered empty. A trade name already
    // there is kept, and outside editing nothing is written, so merely tabbing through does not
    // alter a stored record.
    if (!TFuncaoGeral::EmEdicao(cdsCadastro)) return;
    if (!cdsCadastro->FieldByName(QStringLiteral("NOME_FANTASIA"))->AsString().isEmpty()) return;
    cdsCadastro->FieldByName(QStringLiteral("NOME_FANTASIA"))->SetValue(cdsCadastro->FieldByName(m_campoNome)->Value());
}

void TfrmCadFornecedor::dbedtCNPJKeyPress(QChar& Key)
{
    if (!RegistroBase::TeclaDeCodigo(Key)) Key = QChar();
}

bool TfrmCadFornecedor::dbedtCNPJExit()
{
    // An empty CNPJ passes here, because whether it may be missing depends on the international
    // mark, which the user may still change. SalvaPendencias settles that.
    const QString cnpj = DataBinding::maskedValue(dbedtCNPJ).trimmed();
    if (cnpj.isEmpty() || TCheckCGC::IsValid(cnpj)) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("CNPJ inválido"), dbedtCNPJ);
    return false;
}

void TfrmCadFornecedor::MostraNome(Endereco& e)
{
    // The field, not the edit: a focused edit shows a chosen value only when left.
    TField* campo = cdsCadastro->Active() ? cdsCadastro->FindField(e.Campo) : nullptr;
    const QString codigo = campo ? campo->AsString().trimmed() : e.Codigo->text().trimmed();
    bool ok = false;
    // An empty or non-numeric code has no name to look up, so the old name is cleared and no query
    // runs.
    const qlonglong valor = codigo.toLongLong(&ok);
    if (!ok) {
        e.Nome->clear();
        return;
    }
    // The identifiers come from the literals given to criaEndereco; only the code is bound. Code
    // 12 in the country edit runs "Select NOME_PAIS from PAISES where CODI_PAIS = ?" with 12.
    const QString sql = QStringLiteral("Select ") + e.CampoNome + QStringLiteral(" from ") + e.Tabela
                        + QStringLiteral(" where ") + e.CampoChave + QStringLiteral(" = ?");
    // The row is read from SDS1 right after AbreSQL1, before another query can use it. A code that
    // is not in the table shows an empty name.
    e.Nome->setText(TFuncaoGeral::AbreSQL1(sql, {valor}) > 0
                        ? dmGeral->SDS1->Fields().front()->AsString()
                        : QString());
}

void TfrmCadFornecedor::PesquisaEndereco(Endereco& e, QLineEdit* proximo)
{
    if (SomenteLeitura) return;
    const bool maiusculas = dmConexao && dmConexao->LetraMaiuscula;
    // The edit being searched for takes the focus first, so that leaving
    // another edit (the code) runs before the choice is written.
    e.Codigo->setFocus(Qt::OtherFocusReason);
    // Stays empty for city, district and street, whose search receives the edit itself instead of
    // returning a key.
    QString chave;
    if (&e == &Pais || &e == &Estado) {
        TfrmPesq_Generica* p = PesqGenerica();
        // The column names must match the aliases Cod and Nome in the select, and the columns are
        // added before the search is run.
        p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        if (&e == &Pais) {
            p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Pais"), QStringLiteral("E"), 270);
            chave = p->Pesquisa(QStringLiteral("Paises"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                QStringLiteral("Select Codi_Pais as Cod, Nome_Pais as Nome from Paises order by Nome_Pais"),
                                false);
        } else {
            p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Estado"), QStringLiteral("E"), 270);
            chave = p->Pesquisa(QStringLiteral("Estado"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                QStringLiteral("Select Codi_Uefe as Cod, Nome_Uefe as Nome from Uefe order by Nome_Uefe"),
                                false);
        }
    } else {
        TPesq_Monta::Pesquisa(e.Janela, e.Pesquisa->objectName(), maiusculas, e.Codigo, nullptr);
    }
    // Runs for both ways of searching. The dataset, the edit and the next edit are handed over
    // together, with the key only where the country or state list returned one.
    TFuncaoConfig::PreencheCampoPesquisa(cdsCadastro, e.Codigo, proximo, chave);
    MostraNome(e);
}

// ---------------------------------------------------------------- save, search, deletion

bool TfrmCadFornecedor::SalvaPendencias(bool Pergunta)
{
    // True tells the caller it may go on: nothing was pending, the changes were given up or the
    // record was saved. False means a check failed, and the record stays open for correction.
    Ativa();
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, Classe(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta && !Confirma(QStringLiteral("Deseja salvar o registro?"), TdmGeral::TituloSistema())) {
        // Declining discards the changes and still answers true, so a search started from the code
        // button continues.
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    // Reads the dataset and not the edits, so the checks see the values that would be saved.
    const auto campo = [this](const char* nome) { return cdsCadastro->FieldByName(QLatin1String(nome))->AsString(); };
    // 3. to 7.
    if (campo("NOME_FORNECEDORES").trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Razão Social não preenchida"), dbedtNome);
        return false;
    }
    if (campo("NOME_FANTASIA").trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome Fantasia não preenchido"), dbedtFantasia);
        return false;
    }
    // Applies to the pharmacy kind alone. Anything other than "S", an empty field included, counts
    // as unmarked, and one of the two marks is enough.
    if (TipoTexto == QLatin1String("Farmacia") && campo("DISTRIBUIDOR") != QLatin1String("S")
        && campo("FABRICANTE") != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe se o fornecedor é um distribuidor ou fabricante"), dbchkDistribuidor);
        return false;
    }
    const QString cnpj = campo("CNPJ_FORNECEDORES").trimmed();
    // An international supplier may leave the CNPJ empty, but a number that was filled in is still
    // validated below. So "S" with no number passes, "S" with a wrong number fails, and "N" with
    // no number fails.
    if (campo("FORNEC_INTERNACIONAL") != QLatin1String("S") && cnpj.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o CNPJ"), dbedtCNPJ);
        return false;
    }
    if (!cnpj.isEmpty() && !TCheckCGC::IsValid(cnpj)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe um CNPJ válido"), dbedtCNPJ);
        return false;
    }
    // 8. Notices only; the names go as bound parameters.
    if (cdsCadastro->State() == TDataSetState::dsInsert) {
        // Asked only for a new record, since an existing one would find itself. The kind is not
        // part of the query, so a namesake registered under another kind also brings the notice,
        // and the save goes on either way.
        if (TFuncaoGeral::AbreSQL2(QStringLiteral("Select first 1 1 from Fornecedores where Nome_Fornecedores = ?"),
                                   {campo("NOME_FORNECEDORES")})
            > 0)
            TFuncaoGeral::Mensagem(QStringLiteral("Razão Social do Fornecedor já cadastrado"));
        if (TFuncaoGeral::AbreSQL2(QStringLiteral("Select first 1 1 from Fornecedores where Nome_Fantasia = ?"),
                                   {campo("NOME_FANTASIA")})
            > 0)
            TFuncaoGeral::Mensagem(QStringLiteral("Nome Fantasia do Fornecedor já cadastrado"));
    }
    // 9. and 10. A code taken meanwhile moves to the next free one.
    return GravaRegistro(false);
}

void TfrmCadFornecedor::spbtnPesqCodClick()
{
    Ativa();
    if (TipoTexto.isEmpty() && !LeTipo()) return;
    // Pending changes are settled before the list opens, because LocalizaOuNovo cancels any open
    // edit when it moves to the chosen supplier. A failed check keeps the user on the current
    // record.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("E"), 310);
    // The kind is one of three fixed words, never typed by the user.
    LocalizaOuNovo(p->Pesquisa(QStringLiteral("Fornecedor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                               QStringLiteral("Select Codi_Fornecedores as Cod, Nome_Fornecedores as Nome from Fornecedores "
                                              "where Tipo = ")
                                   + TFuncaoGeral::TextoSQL(TipoTexto) + QStringLiteral(" order by Nome_Fornecedores"),
                               false));
}

void TfrmCadFornecedor::btnExcluirClick()
{
    Ativa();
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    const QString codigo = dbedtCodigo->text().trimmed();
    // A record still being inserted is not in the table yet, so there is nothing to delete.
    if (codigo.isEmpty() || cdsCadastro->State() == TDataSetState::dsInsert) return;
    // 1.
    if (!Confirma(QStringLiteral("Deseja realmente excluir o registro?"), TdmGeral::TituloSistema())) return;
    // 2. and 3.
    const QString emUso = QStringLiteral("Este Fornecedor está em uso em outra tabela. Não será excluído");
    // The guards share one message, so their order only decides which query finds the use first. A
    // further table that stores supplier codes needs an entry here, or this check will not notice
    // its use of the code.
    const QList<TGuardaExclusao> guardas = {
        {QStringLiteral("ENTRADAS"), QStringLiteral("CODI_FORN"), emUso},
        {QStringLiteral("AS_ENTRADA"), QStringLiteral("FORN_COD"), emUso},
        {QStringLiteral("AS_LICITACAO_FORNEC"), QStringLiteral("AS_FORNEC_COD"), emUso},
        {QStringLiteral("TRDESPESAS"), QStringLiteral("FORNECEDORES"), emUso},
        {QStringLiteral("ESTAB_PRAGA"), QStringLiteral("FORNEC_COD"), emUso},
        {QStringLiteral("FARM_JUDICIAL"), QStringLiteral("FORNEC_COD"), emUso},
    };
    // Runs after the confirmation and just before the deletion; a code found in use has already
    // brought its message, so the method only has to stop.
    if (CodigoEmUso(guardas, codigo.toLongLong())) return;
    // 4.
    ExcluiRegistro();
}
