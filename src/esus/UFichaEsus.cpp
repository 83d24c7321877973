/*
 * Drives one e-SUS sheet at a time: the header controls are bound to a record of cdsFicha, and
 * derived sheets add their pages, rules and child lists through hooks such as ListasFilhas,
 * ValidaFicha and AoMover. FormShow has to run before the rest, since it connects and opens the
 * dataset and starts a blank sheet. From then on a record change reaches aposMover, which
 * refreshes the lookups, the lock and the derived page. m_movendo silences that path while the
 * code itself moves or fills the record. SalvaPendencias checks, posts and applies the sheet with
 * its child lists, and its answer tells the caller whether it may leave the sheet.
 */
#include "UFichaEsus.h"

#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UErroBanco.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralUtil.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UPesq_Generica.h"
#include "ufrmMultiSelect.h"

#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QSet>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QTableView>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {
const QString kQuebra = QStringLiteral("\r\n");

} // namespace

// A save the database refused: the message, then a named exception's own
// words when there are some; the engine's text (codes, triggers,
// procedures) goes to the error record.
QString TextoErroGravacao(const QString& mensagem, const std::exception& erro, const QString& objeto)
{
    try {
        TfrmCustomBase::RegistraErro(QStringLiteral("Mensagem aplicação: ") + mensagem + QStringLiteral("\r\n               Objeto: ") + objeto,
                                     &erro);
    } catch (const std::exception&) {
        // No error record can be written: the clerk is still told.
    }
    const QString palavras = ErroBanco::PalavrasDaRegra(erro);
    // With words of its own the exception adds them after an empty line (two breaks); without them
    // the message goes out unchanged.
    return palavras.isEmpty() ? mensagem : mensagem + kQuebra + kQuebra + palavras;
}

namespace {
}

// ---------------------------------------------------------------- errors

void TListaErrosFicha::Adiciona(const QString& mensagem, QWidget* campo, QWidget* aba)
{
    // The two lists grow together, so entry i of m_campos belongs to message i. An error with no
    // control still gets its pair, holding null.
    m_mensagens << mensagem;
    m_campos << qMakePair(campo, aba);
}

// Drops whatever was gathered before, so the sheet reports this one error alone.
void TListaErrosFicha::Substitui(const QString& mensagem, QWidget* campo, QWidget* aba)
{
    m_mensagens.clear();
    m_campos.clear();
    Adiciona(mensagem, campo, aba);
}

// The break goes before an item, not after it, so the text has no trailing line: messages A and B
// give " - A", a break and " - B". An empty list gives an empty string.
QString TListaErrosFicha::Texto() const
{
    QString t;
    for (const QString& m : m_mensagens) t += (t.isEmpty() ? QString() : kQuebra) + QStringLiteral(" - ") + m;
    return t;
}

// Errors without a control are passed over, so the field found may belong to the second or third
// message. Null means that no error points to a control.
QWidget* TListaErrosFicha::PrimeiroCampo() const
{
    for (const auto& c : m_campos)
        if (c.first) return c.first;
    return nullptr;
}

// The test is on the field and not on the tab, which makes this the tab of the very entry
// PrimeiroCampo picks. It can be null for a header field added without a tab, even when a later
// error has one.
QWidget* TListaErrosFicha::PrimeiraAba() const
{
    for (const auto& c : m_campos)
        if (c.first) return c.second;
    return nullptr;
}

// ---------------------------------------------------------------- rules

namespace RegrasFichaEsus {

// The version is compared as text against four values, not as a number: " 3.0 " passes after the
// trim, while "3.1" or "3" turns the rules off. A new version has to be added here to get them.
bool Regras21(const QString& versaoApi)
{
    const QString v = versaoApi.trimmed();
    return v == QLatin1String("2.1") || v == QLatin1String("2.2") || v == QLatin1String("3.0") || v == QLatin1String("3.2");
}

bool Regras21()
{
    // A database error while reading the setting counts as "rules off", so the window still opens;
    // the CBO filter and the CBO check are then skipped.
    try {
        return Regras21(dmConexao->SQLConexao.selectValue(QStringLiteral("select integracao_esus_versao_api from config rows 1")).toString());
    } catch (const DbError&) {
        return false;
    }
}

// True means the name is refused. The branches catch, in order: two spaces together, a first or
// last character that is no letter, a single word, a one-letter word other than E, a doubled
// apostrophe, any other sign, and an apostrophe between spaces. So "MARIA" and "MARIA S SILVA" are
// refused and "MARIA E SILVA" passes. No branch matches an empty name, so a caller has to test for
// that separately.
bool NomeFormatoInvalido(const QString& nome)
{
    // The pattern reads single bytes: the name goes through its Windows-1252
    // bytes, each one a character of the same number.
    static const QString padrao = QStringLiteral(
        "(\\s{2,})|(^[^A-Za-zÀ-ú])|([^A-Za-zÀ-ú]$)|(^[A-Za-zÀ-ú]+$)|([^A-Za-zÀ-ú\\'][A-DF-Za-df-zÀ-ú][^A-Za-zÀ-ú\\'])|('')|"
        "([^A-Za-zÀ-ú\\s\\-\\'])|(\\s\\'\\s)");
    const QString bytes = QString::fromLatin1(TFuncaoGeral::Windows1252(nome));
    return CasaExpressaoRegular(bytes, padrao);
}

QString MensagemNomeInvalido(const QString& primeiraLinha)
{
    const QString linha = kQuebra + QStringLiteral("    ");
    return primeiraLinha + linha + QStringLiteral("- Não é permitido espaços no início ou fim do nome ou 2 espaços seguidos ") + linha
           + QStringLiteral("- É permitido somente letras e apóstrofe") + linha + QStringLiteral("- O nome deve conter ao menos 2 palavras")
           + linha + QStringLiteral("- Não é permitido abreviações, exemplos: JR. S. e etc...");
}

QString MensagemNomeFormatoInvalido(const QString& primeiraLinha)
{
    const QString linha = kQuebra + QStringLiteral("    ");
    return primeiraLinha + linha + QStringLiteral("- Não é permitido espaços no início ou fim do nome ou 2 espaços seguidos ") + linha
           + QStringLiteral("- É permitido somente letras e apóstrofe") + linha + QStringLiteral("- O nome deve conter ao menos 2 palavras")
           + linha + QStringLiteral("- Não deve conter abreviações como \"JR.\", \"S.\" e etc...");
}

// Counts by mean year length and cuts the fraction, not by calendar birthday: 7305 days give 20,
// 7304 days give 19. An invalid date on either side gives 0, which looks the same as a child under
// one year.
int IdadeAnos(const QDate& nascimento, const QDate& data)
{
    if (!nascimento.isValid() || !data.isValid()) return 0;
    return int(double(nascimento.daysTo(data)) / 365.25);
}

// For a sheet of 10/05/2024 the limit is 10/05/1895. A sheet dated 29 February lands on 28
// February when the earlier year has no such day.
QDate LimiteNascimento(const QDate& dataFicha) { return dataFicha.addYears(-129); }

// An empty or non-numeric setting converts to 0, and ErroDataFicha then accepts no day before its
// reference date.
int DiasRetroativos()
{
    return TFuncaoConfig::LeConfigAux(QStringLiteral("Lcto_Retroat_FchEsus"), QStringLiteral("D")).trimmed().toInt();
}

// The codes are not one to one: 3 becomes 4 and 4 becomes 3, while 1, 2 and 5 stay. A code outside
// the table gives a null value, so the field is left empty instead of receiving a wrong number.
QVariant RacaDoPaciente(const QString& raca)
{
    static const QMap<QString, int> m{{"1", 1}, {"2", 2}, {"3", 4}, {"4", 3}, {"5", 5}};
    return m.contains(raca.trimmed()) ? QVariant(m.value(raca.trimmed())) : QVariant();
}

// An empty result means the date is accepted. A new sheet counts its days back from now, a saved
// one from its insertion, so an old sheet can be saved again later. With 7 days and today the
// 10th, a new sheet accepts the 3rd to the 10th and refuses the 2nd; one inserted on the 20th of
// last month accepts from the 13th of that month up to today.
QString ErroDataFicha(const QDate& data, const QDateTime& insercao, const QDateTime& agora, int dias, const TTextosData& textos)
{
    if (!data.isValid()) return textos.vazia;
    if (data > agora.date()) return textos.posterior;
    const bool salva = insercao.isValid();
    const QDate referencia = (salva ? insercao : agora).date();
    if (data >= referencia.addDays(-dias)) return QString();
    if (!salva) return textos.anteriorNovaInicio + QString::number(dias) + textos.anteriorNovaFim;
    return textos.anteriorSalvaInicio + QString::number(dias) + textos.anteriorSalvaFim + QStringLiteral("( ")
           + insercao.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" )");
}

} // namespace RegrasFichaEsus

// ---------------------------------------------------------------- the window

TfrmFichaEsus::TfrmFichaEsus(QWidget* parent, const QString& tabela, const QString& fichaEsus, const TCampos& campos)
    : TfrmCustomBase(parent), m_campos(campos), m_tabela(tabela), m_fichaEsus(fichaEsus)
{
    // The dataset comes first, then the controls, then the bindings, because conecta uses both.
    // The update button is created only for sheets that name an origin field.
    cdsFicha = new TClientDataSet(this, QStringLiteral("cdsFicha"));
    cdsFicha->SetKeyFields({m_campos.codigo});
    CapturaErros(cdsFicha);
    montaTela(!m_campos.origem.isEmpty());
    conecta();
}

void TfrmFichaEsus::montaTela(bool registro)
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(110);
    spbtnPesquisa = botao<QToolButton>(this, "spbtnPesquisa", QStringLiteral("..."));
    spbtnPesquisa->setToolTip(QStringLiteral("Pesquisar"));
    // Without focus of its own, a click on this button leaves the cursor in the code box. The box
    // therefore does not fire editingFinished, and a half-typed code does not start a second
    // search beside this one.
    spbtnPesquisa->setFocusPolicy(Qt::NoFocus);
    dblkcbbUnidade = componente<QComboBox>(this, "dblkcbbUnidade");
    // The unit is shown but not chosen here: NovaFicha writes the unit of the session.
    dblkcbbUnidade->setEnabled(false);
    dblkcbbProfissional = componente<QComboBox>(this, "dblkcbbProfissional");
    dbedtCBO = componente<QLineEdit>(this, "dbedtCBO");
    dbedtCBO->setReadOnly(true);
    dbedtCBO->setEnabled(false);
    dbedtCBO->setMaximumWidth(80);
    dblkcbbEquipe = componente<QComboBox>(this, "dblkcbbEquipe");
    dbedtDataFicha = componente<TDBDateEdit>(this, "dbedtDataFicha");
    dbedtDataFicha->setMaximumWidth(110);
    lblAtualizacao = componente<QLabel>(this, "lblAtualizacao");
    lblAtualizacao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblAtualizacao->setVisible(false);

    cabecalho = new QGridLayout;
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesquisa);
    linhaCodigo->addStretch();
    cabecalho->addWidget(rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo")), 0, 0);
    cabecalho->addLayout(linhaCodigo, 0, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Data:"), dbedtDataFicha, this, QStringLiteral("lblData")), 0, 2);
    cabecalho->addWidget(dbedtDataFicha, 0, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Unidade:"), dblkcbbUnidade, this, QStringLiteral("lblUnidade")), 1, 0);
    cabecalho->addWidget(dblkcbbUnidade, 1, 1, 1, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Profissional:"), dblkcbbProfissional, this, QStringLiteral("lblProfissional")), 2, 0);
    cabecalho->addWidget(dblkcbbProfissional, 2, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("CBO:"), dbedtCBO, this, QStringLiteral("lblCBO")), 2, 2);
    cabecalho->addWidget(dbedtCBO, 2, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Equipe:"), dblkcbbEquipe, this, QStringLiteral("lblEquipe")), 3, 0);
    cabecalho->addWidget(dblkcbbEquipe, 3, 1, 1, 3);

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    // Stays null for sheets without an origin field, so each use of the pointer tests it first.
    btnAtualizar = nullptr;
    if (registro) {
        btnAtualizar = botao<QPushButton>(this, "btnAtualizar", QStringLiteral("&Atualizar"));
        btnAtualizar->setToolTip(QStringLiteral("Cria nova ficha de atualização de dados"));
    }
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cabecalho);
    principal->addWidget(lblAtualizacao);
    // Left empty here, with all the spare height, for the derived window to put its pages in.
    corpo = new QVBoxLayout;
    principal->addLayout(corpo, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) botoes->addWidget(b);
    botoes->addStretch();
    if (btnAtualizar) botoes->addWidget(btnAtualizar);
    for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir, btnFechar}) botoes->addWidget(b);
    principal->addLayout(botoes);
}

void TfrmFichaEsus::conecta()
{
    DataBinding::bindComboBox(dblkcbbUnidade, cdsFicha, m_campos.unidade);
    DataBinding::bindComboBox(dblkcbbProfissional, cdsFicha, m_campos.profissional);
    DataBinding::bindEdit(dbedtCBO, cdsFicha, m_campos.cbo);
    DataBinding::bindComboBox(dblkcbbEquipe, cdsFicha, m_campos.equipe);
    dbedtDataFicha->SetDataSource(cdsFicha);
    dbedtDataFicha->SetDataField(m_campos.data);
    connect(cdsFicha, &TClientDataSet::recordChanged, this, &TfrmFichaEsus::aposMover);
    // activated fires on the clerk's own choice and not on setCurrentIndex, so AbreProfissionais
    // can select the stored professional without this handler writing back to the sheet.
    connect(dblkcbbProfissional, qOverload<int>(&QComboBox::activated), this, &TfrmFichaEsus::dblkcbbProfissionalChange);
    connect(dbedtCodigo, &QLineEdit::editingFinished, this, &TfrmFichaEsus::dbedtCodigoExit);
    connect(spbtnPesquisa, &QToolButton::clicked, this, [this] { PesquisaFicha(QString()); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { SalvaPendencias(false); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { CancelaEdicao(true); });
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmFichaEsus::ExcluiFicha);
    if (btnAtualizar) connect(btnAtualizar, &QPushButton::clicked, this, &TfrmFichaEsus::GeraAtualizacao);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    const QList<QPair<QPushButton*, QString>> navegacao = {
        {btnFirst, QStringLiteral("F")}, {btnPrior, QStringLiteral("P")}, {btnNext, QStringLiteral("N")}, {btnLast, QStringLiteral("L")}};
    // The letter is copied into the lambda because the list of pairs is a local that is gone by
    // the time a button is clicked.
    for (const auto& n : navegacao)
        connect(n.first, &QPushButton::clicked, this, [this, letra = n.second] { navega(letra); });
    // The team list depends on the professional, so eventFilter sees the focus or click first and
    // can refill the list or refuse it.
    dblkcbbEquipe->installEventFilter(this);
}

void TfrmFichaEsus::navega(const QString& letra)
{
    // With a key list the move happens over the codes; without one it happens inside cdsFicha,
    // which then holds the sheets itself. Landing on an empty dataset starts a new sheet, so the
    // controls have a record to write to.
    if (m_lista) RegistroBase::Navega(this, btnPrior, btnNext, *m_lista, letra);
    else RegistroBase::Navega(this, btnPrior, btnNext, cdsFicha, letra);
    if (cdsFicha->Active() && cdsFicha->IsEmpty()) iniciaEmBranco();
}

// Switches the window to reading one sheet at a time: the list holds the codes and cdsFicha is
// loaded for one of them. The statement of cdsFicha must then take the code as its single
// parameter. Nothing is read here; the list opens on first use. Call it before FormShow, which
// decides by m_lista how to open the dataset.
void TfrmFichaEsus::ListaPorChave(const QString& sqlChaves)
{
    m_lista = std::make_unique<TListaChaves>(cdsFicha);
    m_lista->CommandText = sqlChaves;
}

// Returns false when the code is not found, and the callers then choose between the message and a
// blank sheet. In list mode finding the code is not enough: CarregaLinha has to read its sheet
// into cdsFicha.
bool TfrmFichaEsus::localiza(qint64 codigo)
{
    if (!m_lista) return cdsFicha->Locate(m_campos.codigo, codigo);
    if (!m_lista->Active()) m_lista->Open();
    if (!m_lista->Locate(codigo)) return false;
    m_lista->CarregaLinha();
    return true;
}

void TfrmFichaEsus::recarregaAtual()
{
    if (!m_lista) return;
    if (!m_lista->Active()) m_lista->Open();
    // The reload would otherwise run aposMover in the middle of a cancel; CancelaEdicao calls it
    // once, after the dataset has settled.
    const QScopedValueRollback<bool> movendo(m_movendo, true);
    m_lista->CarregaLinha();
}

bool TfrmFichaEsus::EmEdicao() const { return TFuncaoGeral::EmEdicao(cdsFicha); }

QString TfrmFichaEsus::CampoTexto(const QString& campo) const
{
    const TField* f = cdsFicha->FindField(campo);
    return f ? f->AsString().trimmed() : QString();
}

// A missing or null field gives an invalid date, which ErroDataFicha reports as the empty-date
// error.
QDate TfrmFichaEsus::CampoData(const QString& campo) const
{
    const TField* f = cdsFicha->FindField(campo);
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

void TfrmFichaEsus::EditaSeNecessario()
{
    if (cdsFicha->Active() && !EmEdicao()) cdsFicha->Edit();
}

// A refused apply is reported by the save itself, with the sheet's text.
void TfrmFichaEsus::CapturaErros(TClientDataSet* ds)
{
    // The handler keeps the error instead of showing it; with several refused rows the last one
    // stays. Aplica and ExcluiFicha reset it, apply, and throw it when the count of errors is not
    // zero, so the message appears once.
    ds->OnReconcileError = [this](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) { m_erroAplicacao = e; };
}

void TfrmFichaEsus::FormShow(QObject* Sender)
{
    // This waits for the first show because ListasFilhas is overridden: called from this
    // constructor it would not reach the derived class. A handler the derived window has already
    // set is kept.
    for (const auto& f : ListasFilhas())
        if (!f.first->OnReconcileError) CapturaErros(f.first);
    TfrmCustomBase::FormShow(Sender);
    m_regras21 = RegrasFichaEsus::Regras21();
    dblkcbbUnidade->clear();
    for (const QVariantList& u : dmConexao->SQLConexao.select(QStringLiteral("select COD, NFAN from UPS order by COD")))
        dblkcbbUnidade->addItem(u.value(0).toString() + QStringLiteral(" - ") + u.value(1).toString().trimmed(), u.value(0));
    cdsFicha->SetConnection(&dmConexao->SQLConexao);
    // Clearing these two marks forces the professionals and the places to be read again, since the
    // unit or the tables may have changed while the window was hidden.
    m_profissionaisAbertos = false;
    m_locaisCombo = nullptr;
    cdsFicha->Close();
    if (m_lista) {
        // The window starts on a blank sheet: no sheet is read yet.
        m_lista->Close();
        // The code -1 stands for "no sheet", so the dataset opens with its fields but no row.
        // Without a parameter set, Open would have no key to read by.
        cdsFicha->SetParams({QVariant(qint64(-1))});
    }
    cdsFicha->Open();
    iniciaEmBranco();
}

void TfrmFichaEsus::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // Key is passed by reference, so the base handler sees it first and the tests below use
    // whatever it leaves.
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
    if (Key == Qt::Key_F5 && m_lista && cdsFicha->Active()) {
        // The datasets read again: the list too, on its first sheet, as the
        // list of every sheet opened again stood.
        m_lista->Close();
        m_lista->Open();
        m_lista->CarregaLinha();
        return;
    }
    // A combo box has no way to choose "none", so Delete empties the team. It acts only on a sheet
    // in edit, and setting Key to 0 marks the key as used.
    if (Key == Qt::Key_Delete && focusWidget() == dblkcbbEquipe && EmEdicao()) {
        cdsFicha->FieldByName(m_campos.equipe)->Clear();
        Key = 0;
    }
}

// ---------------------------------------------------------------- lookups

QString TfrmFichaEsus::FiltroCBO(const QString& colunaCbo) const
{
    // The returned text holds one "?" for the sheet name. The queries that use it must add
    // m_fichaEsus to their parameters under the same m_regras21 test, right after the unit, or the
    // later values shift by one place.
    if (!m_regras21) return QString();
    // An empty table lets every occupation through, as the save's rule does.
    return QStringLiteral(" and (not exists (select 1 from ESUS_CBO_PROFISSIONAL_FICHA) or exists (select 1 from "
                          "ESUS_CBO_PROFISSIONAL_FICHA ef where ef.CBO = ")
           + colunaCbo + QStringLiteral(" and upper(trim(ef.FICHA_ESUS)) = upper(cast(? as varchar(40)))))");
}

void TfrmFichaEsus::AbreProfissionais(bool forca)
{
    // Clearing and refilling the combo touches bound controls; the guard keeps that from being
    // taken for a choice of the clerk.
    const QScopedValueRollback<bool> movendo(m_movendo, true);
    const QVariant unidade = dmConexao->CodigoUnidade.toInt();
    const QVariant atual = cdsFicha->Active() ? cdsFicha->Value(m_campos.profissional) : QVariant();
    // The list is read again when the unit, the rules or the stored professional differ from the
    // last reading. Null is compared apart because toLongLong turns it into 0, which would make
    // "none" equal to code 0.
    const bool mesmaLista = !forca && m_profissionaisAbertos && m_profissionaisUnidade == unidade
                            && m_profissionaisRegras21 == m_regras21 && m_profissionaisAtual.isNull() == atual.isNull()
                            && (atual.isNull() || m_profissionaisAtual.toLongLong() == atual.toLongLong());
    if (!mesmaLista) {
        m_profissionaisAbertos = true;
        m_profissionaisUnidade = unidade;
        m_profissionaisRegras21 = m_regras21;
        m_profissionaisAtual = atual;
        leProfissionais(atual);
    }
    // The stored professional with the stored CBO when listed, else the first of his rows.
    int idx = -1;
    if (!atual.isNull())
        for (int i = 0; i < dblkcbbProfissional->count(); ++i)
            if (dblkcbbProfissional->itemData(i).toLongLong() == atual.toLongLong()) {
                // A professional has a row for each CBO, so the code alone can match several. If
                // rows 5 and 6 are his and the stored CBO is that of row 6, idx becomes 5 and then
                // 6, and the loop stops; if neither CBO matches, 5 stays.
                if (idx < 0) idx = i;
                if (dblkcbbProfissional->itemData(i, Qt::UserRole + 1).toString() == CampoTexto(m_campos.cbo)) {
                    idx = i;
                    break;
                }
            }
    dblkcbbProfissional->setCurrentIndex(idx);
    // The same list has the same reason for being empty or not, so the extra query and the texts
    // are skipped. The selection above still had to run, as the CBO may have changed.
    if (mesmaLista) return;
    // An empty list says why when the unit has professionals the CBO rule keeps out.
    m_semCboPermitido = m_regras21 && dblkcbbProfissional->count() == 0
                        && dmConexao->SQLConexao
                               .selectValue(QStringLiteral("select first 1 1 from FUNCIONARIOS f join FUNCESP fe on fe.CODFUNC = f.COD "
                                                           "where f.ATIVO = 'S' and fe.ATIVO = 'S' and fe.UNID = ?"),
                                            {dmConexao->CodigoUnidade.toInt()})
                               .isValid();
    dblkcbbProfissional->setPlaceholderText(MotivoSemProfissional());
    dblkcbbProfissional->setToolTip(MotivoSemProfissional());
}

void TfrmFichaEsus::leProfissionais(const QVariant& atual)
{
    dblkcbbProfissional->clear();
    QVariantList params{dmConexao->CodigoUnidade.toInt()};
    if (m_regras21) params << m_fichaEsus;
    // The order follows the question marks: unit, sheet name when the CBO rule is on, stored
    // professional. The last one feeds the "or" arm, which keeps the professional of an older
    // sheet listed after he became inactive or left the unit; -1 matches nobody.
    params << (atual.isNull() ? QVariant(qint64(-1)) : atual);
    const QString sql = QStringLiteral(
                            "select f.COD, f.NOME, fe.CBO from FUNCIONARIOS f join FUNCESP fe on fe.CODFUNC = f.COD "
                            "where (f.ATIVO = 'S' and fe.ATIVO = 'S' and fe.UNID = ?")
                        + FiltroCBO(QStringLiteral("fe.CBO"))
                        + QStringLiteral(") or (f.COD = ? and fe.CBO = (select first 1 x.") + m_campos.cbo + QStringLiteral(" from ")
                        + m_tabela + QStringLiteral(" x where x.") + m_campos.profissional
                        + QStringLiteral(" = f.COD)) order by 2, 3");
    // The join can bring the same professional and CBO more than once, for instance through two
    // activities. The key of code, bar and CBO keeps the first such row and still lets a second
    // CBO of the same person in.
    QSet<QString> vistos;
    for (const QVariantList& r : dmConexao->SQLConexao.select(sql, params)) {
        const QString chave = r.value(0).toString() + QLatin1Char('|') + r.value(2).toString().trimmed();
        if (vistos.contains(chave)) continue;
        vistos.insert(chave);
        dblkcbbProfissional->addItem(r.value(1).toString().trimmed() + QStringLiteral(" (CBO: ") + r.value(2).toString().trimmed()
                                         + QStringLiteral(")"),
                                     r.value(0).toLongLong());
        // The item's main data is the professional's code, so his CBO travels in the next role.
        // dblkcbbProfissionalChange and AbreProfissionais read it from there.
        dblkcbbProfissional->setItemData(dblkcbbProfissional->count() - 1, r.value(2).toString().trimmed(), Qt::UserRole + 1);
    }
}

// An empty answer means there is nothing to explain, and ValidaCabecalho uses it as a test before
// adding the second error line.
QString TfrmFichaEsus::MotivoSemProfissional() const
{
    if (!m_semCboPermitido) return QString();
    return QStringLiteral("Nenhum profissional da unidade possui CBO permitido para a ficha ") + m_fichaEsus
           + QStringLiteral(" na tabela de CBOs por ficha do e-SUS (ESUS_CBO_PROFISSIONAL_FICHA)");
}

void TfrmFichaEsus::AbreEquipes(bool forca)
{
    if (!cdsFicha->Active()) return;
    const QVariant unidade = cdsFicha->Value(m_campos.unidade);
    const QVariant profissional = cdsFicha->Value(m_campos.profissional);
    const QVariant equipe = cdsFicha->Value(m_campos.equipe);
    // Runs on each focus or click of the combo, so the three values the query depends on are
    // remembered and an unchanged sheet costs no reading. forca skips the comparison.
    if (!forca && m_equipesAbertas && unidade == m_equipesUnidade && profissional == m_equipesProfissional && equipe == m_equipesEquipe)
        return;
    m_equipesAbertas = true;
    m_equipesUnidade = unidade;
    m_equipesProfissional = profissional;
    m_equipesEquipe = equipe;
    const QScopedValueRollback<bool> movendo(m_movendo, true);
    dblkcbbEquipe->clear();
    const qint64 prof = profissional.isNull() ? -1 : profissional.toLongLong();
    const qint64 unid = unidade.isNull() ? -1 : unidade.toLongLong();
    // The membership test covers both arms: a team is listed only while the professional belongs
    // to it. Among those, a team needs to be active, have an INE code and be of the sheet's unit
    // (-1 accepts any unit), unless it is the team already stored, which is let through without
    // these conditions.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select e.COD, e.COD_INE, e.DESCRICAO from EQUIPE e "
                       "where exists (select 1 from EQUIPE2 m where m.CODEQUIPE = e.COD and m.CODFUNC = ?) and "
                       "((e.ATIVO = 'S' and coalesce(trim(e.COD_INE), '') <> '' and (e.UNIDADE = ? or ? = -1)) or e.COD = ?) "
                       "order by e.DESCRICAO"),
        {prof, unid, unid, equipe.isNull() ? QVariant(qint64(-1)) : equipe});
    for (const QVariantList& r : linhas) {
        const QString ine = r.value(1).toString().trimmed();
        const QString descr = r.value(2).toString().trimmed();
        dblkcbbEquipe->addItem(ine.isEmpty() ? descr : ine + QStringLiteral(" - ") + descr, r.value(0).toInt());
    }
    dblkcbbEquipe->setCurrentIndex(equipe.isNull() ? -1 : dblkcbbEquipe->findData(equipe.toInt()));
}

// The professional chosen: his activity's CBO, and the team kept only when
// he is still one of its members.
void TfrmFichaEsus::dblkcbbProfissionalChange()
{
    if (m_movendo || !cdsFicha->Active()) return;
    const int i = dblkcbbProfissional->currentIndex();
    EditaSeNecessario();
    cdsFicha->SetValue(m_campos.profissional, i < 0 ? QVariant() : dblkcbbProfissional->itemData(i));
    cdsFicha->SetValue(m_campos.cbo, i < 0 ? QVariant() : dblkcbbProfissional->itemData(i, Qt::UserRole + 1));
    const QVariant equipe = cdsFicha->Value(m_campos.equipe);
    if (!equipe.isNull()) {
        // With nothing selected the query is skipped and the team counts as foreign, so clearing
        // the professional also clears the team. Otherwise the sheet could keep a team its
        // professional is not part of.
        const bool membro = i >= 0
                            && dmConexao->SQLConexao
                                   .selectValue(QStringLiteral("select first 1 1 from EQUIPE2 where CODEQUIPE = ? and CODFUNC = ?"),
                                                {equipe, dblkcbbProfissional->itemData(i)})
                                   .isValid();
        if (!membro) cdsFicha->FieldByName(m_campos.equipe)->Clear();
    }
    AbreEquipes(true);
}

bool TfrmFichaEsus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dblkcbbEquipe && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        && cdsFicha->Active()) {
        const QVariant p = cdsFicha->Value(m_campos.profissional);
        if (p.isNull() || p.toLongLong() < 1) {
            Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"),
                             QStringLiteral("Verifique as informações abaixo: ") + kQuebra + kQuebra
                                 + QStringLiteral("- Selecione um profissional válido antes de escolher a equipe"));
            dblkcbbProfissional->setFocus(Qt::OtherFocusReason);
            // Returning true swallows the event, so a click does not open a list that could hold
            // no team. A code below 1 counts as no professional, as in ValidaCabecalho.
            return true;
        }
        AbreEquipes();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- moving

void TfrmFichaEsus::aposMover()
{
    // Code that moves the record under m_movendo must call this method itself once it is done,
    // with the flag lowered again; otherwise the screen keeps showing the previous sheet's lookups
    // and lock.
    if (m_movendo || !cdsFicha->Active()) return;
    const QScopedValueRollback<bool> movendo(m_movendo, true);
    const QVariant codigo = cdsFicha->IsEmpty() ? QVariant() : cdsFicha->Value(m_campos.codigo);
    dbedtCodigo->setText(codigo.isNull() ? QString() : codigo.toString());
    // A code put here by the program is not a typed one; dbedtCodigoExit looks at this mark to
    // decide whether to search.
    dbedtCodigo->setModified(false);
    if (ProfissionalNoCabecalho()) AbreProfissionais(false);
    AbreEquipes();
    BloqueiaFichaAtualizada();
    // Comes last so that the derived page finds the lookups filled and m_bloqueada already decided
    // for the record on screen.
    AoMover();
}

void TfrmFichaEsus::BloqueiaFichaAtualizada()
{
    if (m_campos.origem.isEmpty()) return;
    QVariant atualizacao;
    // A sheet not yet in the database is not looked up: its code is provisional and could be
    // matched against sheets that have nothing to do with it.
    if (cdsFicha->Active() && cdsFicha->State() != TDataSetState::dsInsert && !cdsFicha->IsEmpty()
        && cdsFicha->UpdateStatus() != TUpdateStatus::usInserted)
        atualizacao = dmConexao->SQLConexao.selectValue(
            QStringLiteral("select first 1 COD from ") + m_tabela + QStringLiteral(" where ") + m_campos.origem
                + QStringLiteral(" = ? order by COD"),
            {cdsFicha->Value(m_campos.codigo)});
    // A sheet is locked when another one names it as its origin. If sheet 81 was made from sheet
    // 50, showing 50 finds 81, names it in the label and disables the editing; with several, the
    // lowest code is named.
    m_bloqueada = atualizacao.isValid() && !atualizacao.isNull();
    lblAtualizacao->setText(m_bloqueada ? QStringLiteral("Este cadastro possui uma atualização código ") + atualizacao.toString()
                                              + QStringLiteral(" e não pode ser alterado.")
                                        : QString());
    lblAtualizacao->setVisible(m_bloqueada);
    dblkcbbProfissional->setEnabled(!m_bloqueada);
    dbedtDataFicha->setEnabled(!m_bloqueada);
    if (btnAtualizar) btnAtualizar->setEnabled(!m_bloqueada);
    btnExcluir->setEnabled(!m_bloqueada);
    // Nothing of a locked sheet can change: there is nothing to save either.
    btnGravar->setEnabled(!m_bloqueada);
    AplicaBloqueio(m_bloqueada);
}

// ---------------------------------------------------------------- new, search, cancel, delete

void TfrmFichaEsus::iniciaEmBranco()
{
    // Emptied first, so that if NovaFicha does not reach insert state, FichaIntocada finds no
    // picture and answers false. The values are taken after NovaFicha, which puts the defaults of
    // the sheet into the picture as well.
    m_emBranco.clear();
    NovaFicha();
    if (!cdsFicha->Active() || cdsFicha->State() != TDataSetState::dsInsert) return;
    for (const auto& f : cdsFicha->Fields()) m_emBranco << f->Value();
}

// Tells a sheet nobody filled in from one with work in it, by comparing the fields with the
// picture iniciaEmBranco took. A value typed and then put back counts as untouched; a pending row
// in a child list does not. SalvaPendencias relies on it to skip its question.
bool TfrmFichaEsus::FichaIntocada() const
{
    if (m_emBranco.isEmpty() || !cdsFicha->Active() || cdsFicha->State() != TDataSetState::dsInsert) return false;
    if (cdsFicha->ChangeCount() > 1) return false;
    const auto& campos = cdsFicha->Fields();
    if (int(campos.size()) != m_emBranco.size()) return false;
    for (int i = 0; i < m_emBranco.size(); ++i) {
        const QVariant v = campos[size_t(i)]->Value();
        const QVariant& antes = m_emBranco.at(i);
        // Null is tested before the values, so a field that went from null to an empty text or to
        // 0 counts as changed.
        if (v.isNull() != antes.isNull() || (!v.isNull() && v != antes)) return false;
    }
    for (const auto& f : ListasFilhas())
        if (f.first->ChangeCount() > 0 || TFuncaoGeral::EmEdicao(f.first)) return false;
    return true;
}

void TfrmFichaEsus::NovaFicha()
{
    if (!cdsFicha->Active()) return;
    MostraPrimeiraAba();
    {
        // Append and the SetValue calls can each announce a change. They are silenced inside this
        // block and aposMover runs once after it, when the new record is complete.
        const QScopedValueRollback<bool> movendo(m_movendo, true);
        cdsFicha->Append();
        // Read with false, this code is for display until the save draws the definitive one with
        // true. It is kept so that SalvaPendencias can tell whether the number the clerk saw has
        // changed.
        m_provisorio = TFuncaoGeral::ValorGenerator(m_tabela, false);
        cdsFicha->SetValue(m_campos.codigo, m_provisorio);
        cdsFicha->SetValue(m_campos.data, TFuncaoGeral::DataHoraServidor().date());
        cdsFicha->SetValue(m_campos.unidade, dmConexao->CodigoUnidade.toInt());
        if (!m_campos.atualizacao.isEmpty()) cdsFicha->SetValue(m_campos.atualizacao, QStringLiteral("N"));
        ValoresNovaFicha();
    }
    aposMover();
    if (dbedtDataFicha->isVisible()) dbedtDataFicha->setFocus(Qt::OtherFocusReason);
}

bool TfrmFichaEsus::TrataEdicaoAntesDePesquisar()
{
    // A typed code drops the pending edit without asking, while the search button goes through
    // SalvaPendencias(true) first. A false result would stop the search in PesquisaFicha.
    if (EmEdicao()) CancelaEdicao(false);
    return true;
}

void TfrmFichaEsus::dbedtCodigoExit()
{
    if (!dbedtCodigo->isModified()) return;
    QWidget* foco = QApplication::focusWidget();
    // Leaving the box for a navigation button means the clerk wants to move, so the typed code is
    // not searched and the button's own click decides.
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast})
        if (foco == b) return;
    const QString codigo = dbedtCodigo->text().trimmed();
    // Lowered before the search: Enter fires editingFinished and so does the later loss of focus,
    // for example to a message box. The second call then finds nothing modified and does not
    // search twice.
    dbedtCodigo->setModified(false);
    if (!codigo.isEmpty()) PesquisaFicha(codigo);
}

// An empty code opens the search window, after offering to save; a filled one is looked up
// directly. Both ways end with a sheet on screen: the one found, the current one shown again, or a
// blank one when the dataset is empty.
void TfrmFichaEsus::PesquisaFicha(const QString& codigo)
{
    if (!cdsFicha->Active()) return;
    QString chave = codigo;
    if (chave.isEmpty()) {
        if (!SalvaPendencias(true)) return;
        if (EmEdicao()) CancelaEdicao(false);
        chave = ExecutaPesquisaFichas();
        if (chave.isEmpty()) {
            if (cdsFicha->IsEmpty()) iniciaEmBranco();
            else aposMover();
            return;
        }
        if (!localiza(chave.toLongLong())) iniciaEmBranco();
        return;
    }
    if (!TrataEdicaoAntesDePesquisar()) return;
    bool ok = false;
    const qint64 n = chave.toLongLong(&ok);
    // Text that is no number takes the same road as a code that does not exist: the message, and
    // then the current sheet again, which also puts its own code back in the box.
    if (!ok || !localiza(n)) {
        Dialogs::message(TMsgIcon::Information, windowTitle(), m_textos.naoLocalizado);
        if (cdsFicha->IsEmpty()) iniciaEmBranco();
        else aposMover();
    }
}

// Cancel drops the open edit and CancelUpdates what was posted but not applied, as after a failed
// save. With NovaEmBranco the window goes on to a new sheet; without it, it stays on the current
// one unless that was a new sheet and nothing is left.
void TfrmFichaEsus::CancelaEdicao(bool NovaEmBranco)
{
    if (!cdsFicha->Active()) return;
    for (const auto& f : ListasFilhas()) {
        f.first->Cancel();
        f.first->CancelUpdates();
    }
    cdsFicha->Cancel();
    cdsFicha->CancelUpdates();
    // Read by key, the sheet the list stands on is shown again as it is saved.
    if (!NovaEmBranco) recarregaAtual();
    if (NovaEmBranco || cdsFicha->IsEmpty()) iniciaEmBranco();
    else aposMover();
}

void TfrmFichaEsus::ExcluiFicha()
{
    if (!cdsFicha->Active() || cdsFicha->IsEmpty()) return;
    if (EmEdicao()) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), m_textos.exclusaoEmEdicao);
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"), m_textos.confirmaExclusao, mbYes | mbNo, mbNo) != mbYes)
        return;
    const bool movendoAntes = m_movendo;
    // Set by hand because it has to be lowered before the last lines, where aposMover must run.
    m_movendo = true;
    QList<TClientDataSet*> listas;
    for (const auto& f : ListasFilhas()) {
        // Each Delete brings the next row under the cursor, so the loop keeps deleting until the
        // list is empty and needs no Next.
        for (f.first->First(); !f.first->IsEmpty();) f.first->Delete();
        listas << f.first;
    }
    cdsFicha->Delete();
    // The sheet is added after its lists, the reverse of the order in Aplica: dependent rows are
    // handed over before the record they point to.
    listas << cdsFicha;
    bool excluida = false;
    try {
        // A row refused by the database is told to the reconcile handler:
        // the deletion as a whole is undone.
        m_erroAplicacao.reset();
        // ApplyUpdates reports refused rows as a count, not as an exception. Throwing here brings
        // both kinds of failure to the same handler, where CancelUpdates puts the deleted rows
        // back in the lists and the sheet.
        if (TClientDataSet::ApplyUpdates(listas) != 0) throw m_erroAplicacao.value_or(DbError(QString()));
        excluida = true;
    } catch (const DbError& e) {
        for (TClientDataSet* l : listas) l->CancelUpdates();
        // The engine's text goes to the error record; the clerk reads ours
        // (and a refusal's own words).
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Erro"),
                         TextoErroGravacao(QStringLiteral("Não foi possível excluir o registro."), e, m_tabela));
    }
    if (excluida && m_lista) {
        // The next sheet of the list (the one before, when it was the last).
        if (!m_lista->Active()) m_lista->Open();
        m_lista->Remove();
        m_lista->CarregaLinha();
    }
    m_movendo = movendoAntes;
    if (cdsFicha->IsEmpty()) iniciaEmBranco();
    else aposMover();
}

// ---------------------------------------------------------------- update sheets

QStringList TfrmFichaEsus::ColunasNaoCopiadas() const
{
    // These three keep what NovaFicha gave the new sheet: its own code, the session's unit and
    // today's date.
    return {m_campos.codigo, m_campos.unidade, m_campos.data};
}

void TfrmFichaEsus::GeraAtualizacao()
{
    if (m_campos.origem.isEmpty() || !cdsFicha->Active() || cdsFicha->IsEmpty()) return;
    if (EmEdicao()) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Atualização de registro"), m_textos.atualizacaoEmEdicao);
        return;
    }
    const QVariant origem = cdsFicha->Value(m_campos.codigo);
    // Copied out before iniciaEmBranco, which moves the dataset to the new record and takes the
    // source sheet's values out of reach.
    QVector<QPair<QString, QVariant>> valores;
    const QStringList fora = ColunasNaoCopiadas();
    for (const auto& f : cdsFicha->Fields())
        if (!fora.contains(f->FieldName, Qt::CaseInsensitive)) valores.push_back({f->FieldName, f->Value()});
    iniciaEmBranco();
    const QScopedValueRollback<bool> movendo(m_movendo, true);
    for (const auto& v : valores) cdsFicha->SetValue(v.first, v.second);
    cdsFicha->SetValue(m_campos.origem, origem);
    // Emptied so that the save generates a new identifier; a copied one would be kept, as
    // SalvaPendencias fills this field only when it is empty.
    if (!m_campos.uuid.isEmpty()) cdsFicha->FieldByName(m_campos.uuid)->Clear();
    cdsFicha->SetValue(m_campos.atualizacao, QStringLiteral("S"));
    AposGerarAtualizacao();
    // Lowered here because aposMover returns at once while the flag is set. The rollback object
    // still restores the value it had on entry when the method ends.
    m_movendo = false;
    aposMover();
}

// ---------------------------------------------------------------- check and save

void TfrmFichaEsus::ValidaCabecalho(TListaErrosFicha& erros, const RegrasFichaEsus::TTextosData& textosData,
                                    const QString& semProfissional, const QString& semCbo, const QString& cboNaoPermitido)
{
    // Stays invalid for a sheet not yet in the database, and that is how ErroDataFicha knows it
    // must count from now instead of from the insertion.
    QDateTime insercao;
    if (cdsFicha->FindField(QStringLiteral("SYS_DTT_INS")) && cdsFicha->State() != TDataSetState::dsInsert
        && cdsFicha->UpdateStatus() != TUpdateStatus::usInserted) {
        insercao = cdsFicha->FieldByName(QStringLiteral("SYS_DTT_INS"))->AsDateTime();
        if (!insercao.isValid())   // saved in this window: the server wrote it
            insercao = dmConexao->SQLConexao
                           .selectValue(QStringLiteral("select SYS_DTT_INS from ") + m_tabela + QStringLiteral(" where ")
                                            + m_campos.codigo + QStringLiteral(" = ?"),
                                        {cdsFicha->Value(m_campos.codigo)})
                           .toDateTime();
    }
    // Today is taken from the server, so a wrong clock on the station neither allows a future date
    // nor refuses a valid one.
    const QString erroData = RegrasFichaEsus::ErroDataFicha(CampoData(m_campos.data), insercao, TFuncaoGeral::DataHoraServidor(),
                                                            RegrasFichaEsus::DiasRetroativos(), textosData);
    if (!erroData.isEmpty()) erros.Adiciona(erroData, dbedtDataFicha);
    const QVariant prof = cdsFicha->Value(m_campos.profissional);
    // The three problems are checked in order and the first one hides the rest: without a
    // professional there is no point in reporting his CBO, and an empty CBO is not looked up in
    // the table.
    if (prof.isNull() || prof.toLongLong() < 1) {
        erros.Adiciona(semProfissional, dblkcbbProfissional);
        if (!MotivoSemProfissional().isEmpty()) erros.Adiciona(MotivoSemProfissional(), dblkcbbProfissional);
    }
    else if (CampoTexto(m_campos.cbo).isEmpty()) erros.Adiciona(semCbo, dblkcbbProfissional);
    else if (m_regras21 && !dmConexao->fVerificaCBOPermitidoFichaEsus(CampoTexto(m_campos.cbo), m_fichaEsus))
        erros.Adiciona(cboNaoPermitido, dblkcbbProfissional);
}

void TfrmFichaEsus::MostraErros(const TListaErrosFicha& erros)
{
    // The field is focused before the message box opens. When none of the errors has a control,
    // the text is shown alone.
    if (QWidget* campo = erros.PrimeiroCampo()) FocaSeNenhumAtivo(this, campo, erros.PrimeiraAba());
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"),
                     QStringLiteral("Verifique as informações abaixo: ") + kQuebra + kQuebra + erros.Texto());
}

void TfrmFichaEsus::GravaAuditoria(bool novo)
{
    Q_UNUSED(novo);
    GravaCamposAuditoria(cdsFicha, false);
}

void TfrmFichaEsus::Aplica()
{
    // The sheet goes first and its lists after it, so a new sheet is handed over before the rows
    // that carry its code. One call takes them together, and any refused row becomes an exception
    // for SalvaPendencias to handle.
    QList<TClientDataSet*> listas{cdsFicha};
    for (const auto& f : ListasFilhas()) listas << f.first;
    m_erroAplicacao.reset();
    if (TClientDataSet::ApplyUpdates(listas) != 0) throw m_erroAplicacao.value_or(DbError(QString()));
}

// True means the caller may go on: the sheet was saved, had nothing to save, or its changes were
// given up. False means it must stay, as the errors are on screen and the typed data is kept.
// Pergunta is true when another action, such as a search, needs the sheet settled; the save button
// passes false.
bool TfrmFichaEsus::SalvaPendencias(bool Pergunta)
{
    // A field being typed in writes its value first.
    if (QWidget* foco = focusWidget(); foco && isAncestorOf(foco)) {
        foco->clearFocus();
        foco->setFocus(Qt::OtherFocusReason);
    }
    // Only the state of cdsFicha is looked at, so code that changes a child list must also put the
    // sheet in edit, or the change is not saved.
    if (!cdsFicha->Active() || !EmEdicao()) return true;
    // A blank sheet nobody typed in holds nothing to save.
    if (Pergunta && FichaIntocada()) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"),
                            QStringLiteral("Existem alterações pendentes! ") + kQuebra + kQuebra + QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo, mbNo)
               != mbYes) {
        CancelaEdicao(false);
        return true;
    }
    TListaErrosFicha erros;
    ValidaFicha(erros);
    if (!erros.Vazia()) {
        MostraErros(erros);
        return false;
    }
    // A sheet whose earlier save failed is still a new one, with its code.
    const bool primeiraVez = cdsFicha->State() == TDataSetState::dsInsert;
    // After a failed save the row is already posted and is back in edit, no longer in insert. It
    // is still new to the database, which UpdateStatus shows, but it already has its definitive
    // code and must not draw another.
    const bool novo = primeiraVez || cdsFicha->UpdateStatus() == TUpdateStatus::usInserted;
    bool mudou = false;
    qint64 codigo = cdsFicha->Value(m_campos.codigo).toLongLong();
    // The moves of the save itself (post, audit, apply) are no moves.
    const bool movendoAntes = m_movendo;
    m_movendo = true;
    try {
        if (primeiraVez) {
            // The definitive code is drawn at the last moment. If the screen showed 120 and
            // another station took it meanwhile, this one gets 121, mudou becomes true and the
            // clerk is told the new number after the save.
            codigo = TFuncaoGeral::ValorGenerator(m_tabela, true);
            mudou = codigo != m_provisorio;
            cdsFicha->SetValue(m_campos.codigo, codigo);
        } else if (novo) {
            mudou = codigo != m_provisorio;
        }
        if (novo && !m_campos.uuid.isEmpty() && CampoTexto(m_campos.uuid).isEmpty())
            cdsFicha->SetValue(m_campos.uuid, GeraUUID(dmConexao->CNESUnidade));
        // The child rows were added under the provisional code, so they receive the final one
        // before anything is applied; otherwise they would point to another sheet or to none.
        for (const auto& f : ListasFilhas())
            DefineCampoDataSet(f.first, f.second, TParamValor{DbType::BigInt, codigo}, false);
        AntesDePostar(novo);
        cdsFicha->Post();
        GravaAuditoria(novo);
        // Posts an edit the audit fields may have left open, so that the apply finds the record
        // settled.
        cdsFicha->CheckBrowseMode();
        Aplica();
    } catch (const EFichaRecusada& e) {
        m_movendo = movendoAntes;
        // Post has already closed the edit. Without opening it again, the next save would see a
        // sheet at rest, answer true and write nothing.
        if (!EmEdicao()) cdsFicha->Edit();
        TListaErrosFicha recusa;
        recusa.Adiciona(e.Mensagem);
        MostraErros(recusa);
        return false;
    } catch (const std::exception& e) {
        m_movendo = movendoAntes;
        // Nothing was written: the sheet stays on screen as typed.
        if (!EmEdicao()) cdsFicha->Edit();
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Erro ao gravar"), TextoErroGravacao(m_textos.erroGravar, e, m_tabela));
        return false;
    }
    m_movendo = movendoAntes;
    PosGravacao(novo);
    if (m_lista) {
        // A new sheet joins the end of the list, as the list of every sheet
        // kept it; the sheet is read again as the database holds it.
        if (novo) m_lista->Append(codigo);
        const QScopedValueRollback<bool> movendo(m_movendo, true);
        cdsFicha->Close();
        // The new code becomes the parameter of the one-sheet statement, so values the server
        // filled in, such as by triggers, appear on screen.
        cdsFicha->SetParams({QVariant(codigo)});
        cdsFicha->Open();
    }
    if (mudou)
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), m_textos.codigoGerado + QString::number(codigo) + QStringLiteral("."));
    // The save button leaves a blank sheet ready for the next one. When the save came from another
    // action, the sheet stays and that action decides where to go.
    if (!Pergunta) iniciaEmBranco();
    else aposMover();
    return true;
}

// ---------------------------------------------------------------- patient write-back

std::unique_ptr<TClientDataSet> TfrmFichaEsus::PreparaPacienteFicha(qint64 paciente, const QList<QPair<QString, QVariant>>& valores,
                                                                     bool& nomeRecusado)
{
    // The result is a posted but not applied change of the patient, for the caller to apply in its
    // transaction. Null means there is nothing to write: no patient, no permission, a patient not
    // found, or no value that differs.
    nomeRecusado = false;
    if (paciente <= 0) return nullptr;
    // A true answer from this call is the refusal. The sheet itself is not affected; the clerk is
    // told that the patient's record stayed as it was.
    if (TFuncaoConfig::VerificaPermissao(QStringLiteral("TfrmPaciente"), QString(), QStringLiteral("1"))) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"),
                         QStringLiteral("Usuário não tem permissão para alterar o cadastro do paciente: "
                                        "os dados do paciente não foram atualizados."));
        return nullptr;
    }
    const bool renomeia =
        TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Alterar_Nome_Pac"), QStringLiteral("F")) != QLatin1String("N");
    QStringList colunas{QStringLiteral("CODI_PACIENTES")};
    // The select brings just the key and the columns to be compared, so each name in valores must
    // be a column of PACIENTES.
    for (const auto& v : valores) colunas << v.first;
    auto pac = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsPacienteEsus"));
    pac->SetConnection(&dmConexao->SQLConexao);
    pac->CommandText = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from PACIENTES where CODI_PACIENTES = ?");
    pac->SetParams({paciente});
    pac->SetKeyFields({QStringLiteral("CODI_PACIENTES")});
    pac->Open();
    if (pac->IsEmpty()) return nullptr;   // a patient no longer there: nothing to change
    pac->Edit();
    for (const auto& v : valores) {
        // An empty field on the sheet says nothing about the patient, so it does not erase what
        // the record holds.
        if (v.second.isNull() || v.second.toString().trimmed().isEmpty()) continue;
        TField* f = pac->FieldByName(v.first);
        // Dates are compared as dates, because their texts may differ in format for the same day.
        // Other values are compared as trimmed text, so a number matches its written form and
        // padding does not count as a change.
        const bool igual = v.second.typeId() == QMetaType::QDate ? f->AsDate() == v.second.toDate()
                                                                 : f->AsString().trimmed() == v.second.toString().trimmed();
        if (igual) continue;
        // Reached only when the name really differs, so a user without this right gets the warning
        // for a true change and the other fields are still updated.
        if (v.first == QLatin1String("NOME_PACIENTES") && !renomeia) {
            nomeRecusado = true;
            continue;
        }
        f->SetValue(v.second);
    }
    pac->Post();
    // When the values matched, no empty change goes to the log and the caller opens no
    // transaction.
    if (pac->ChangeCount() == 0) return nullptr;
    TCopiaDelta delta;
    delta.CopiaDe(*pac);
    LogarDelta(QStringLiteral("Pacientes"), QStringLiteral("[") + QString::number(paciente) + QStringLiteral("]"), QStringLiteral("M"),
               pac.get(), &delta);
    return pac;
}

void TfrmFichaEsus::AtualizaPacienteFicha(qint64 paciente, const QList<QPair<QString, QVariant>>& valores)
{
    bool nomeRecusado = false;
    try {
        // Must exist before PreparaPacienteFicha runs, since the log entry made there is held
        // until the outcome is known: Grava after the commit, Descarta after a rollback. A change
        // that failed thus leaves no trace of having happened.
        TAuditoriaAdiada auditoria;
        std::unique_ptr<TClientDataSet> pac = PreparaPacienteFicha(paciente, valores, nomeRecusado);
        if (pac) {
            auto tr = dmConexao->SQLConexao.startTransaction();
            TPendingApply aplicacao;
            try {
                aplicacao.Apply(*tr, {pac.get()});
                tr->commit();
            } catch (...) {
                if (tr->isActive()) tr->rollback();
                auditoria.Descarta();
                throw;
            }
            // Comes after the database commit, so the dataset takes its changes as applied only
            // when they are stored.
            aplicacao.Commit();
            try {
                auditoria.Grava();
            } catch (const DbError& e) {
                TfrmCustomBase::RegistraErro(QStringLiteral("Auditoria do paciente não gravada no banco de log."), &e);
            }
        }
    } catch (const std::exception& e) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Erro"),
                         TextoErroGravacao(QStringLiteral("Erro ao atualizar dados do cadastro do paciente."), e,
                                           QStringLiteral("PACIENTES")));
        return;
    }
    if (nomeRecusado)
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"),
                         QStringLiteral("Usuário não tem permissão para alterar nome do Paciente: o nome do paciente não foi atualizado."));
}

// ---------------------------------------------------------------- shared pieces of the sheets

QLineEdit* TfrmFichaEsus::EditaCampo(const QString& campo, int tamanho, QWidget* pai, bool digitos)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("dbedt") + campo);
    e->setMaxLength(tamanho);
    // The pattern also accepts an empty text, so a number field can be cleared. It has no sign or
    // separator and suits codes, not decimals.
    if (digitos) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    DataBinding::bindEdit(e, cdsFicha, campo);
    return e;
}

TDBDateEdit* TfrmFichaEsus::DataCampo(const QString& campo, QWidget* pai)
{
    auto* d = new TDBDateEdit(pai);
    d->setObjectName(QStringLiteral("dbedt") + campo);
    d->setMaximumWidth(110);
    d->SetDataSource(cdsFicha);
    d->SetDataField(campo);
    return d;
}

// Covers two moments: a sheet still being inserted, and one already posted whose apply failed.
// Both are unknown to the database, so its lists must not be read by its code.
bool TfrmFichaEsus::FichaNova() const
{
    return cdsFicha->Active()
           && (cdsFicha->State() == TDataSetState::dsInsert
               || (!cdsFicha->IsEmpty() && cdsFicha->UpdateStatus() == TUpdateStatus::usInserted));
}

QString TfrmFichaEsus::PesquisaCodigoCID()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCR"), QStringLiteral("Motivo"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("CID"), QStringLiteral("COD"), QStringLiteral("DESCR"),
                       QStringLiteral("select COD, DESCR from CID10 order by COD"), false);
}

void TfrmFichaEsus::AdicionaCondicoesSAD(TClientDataSet* lista, const QString& colunaFicha, const QString& colunaCondicao)
{
    if (!cdsFicha->Active() || !lista->Active()) return;
    TArrayFields campos;
    campos.push_back({QStringLiteral("Cód."), QStringLiteral("COD"), false, false, true});
    campos.push_back({QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), true, true, true});
    const QStringList linhas = TfrmMultiSelect::Seleciona(this, &dmConexao->SQLConexao, QStringLiteral("Adicionar condição(ões) avaliada(s)"),
                                                          campos, QStringLiteral("select COD, DESCRICAO from CONDICAO_AVALIADA_SAD order by DESCRICAO"),
                                                          TRecRegPreSelec{}, 1);
    if (linhas.isEmpty()) return;
    const int campo = lista->FieldByName(colunaCondicao)->Index();
    // Gathers the conditions already on the sheet, and the loop adds those it inserts, so the same
    // one is not added twice, whether it was there before or comes twice in the selection.
    QSet<qint64> existentes;
    for (int i = 0; i < lista->RecordCount(); ++i) existentes.insert(lista->RowValue(i, campo).toLongLong());
    // The rows go to a child list, but the save looks at the state of the sheet; putting it in
    // edit is what makes the addition count as pending.
    EditaSeNecessario();
    for (const QString& l : linhas) {
        // A line holds the code, a semicolon and the description. "12;Dor; aguda" gives 12 here
        // and "Dor; aguda" below, since the second call takes everything after the first
        // semicolon. Text that is no number gives 0 and is skipped.
        const qint64 codigo = l.section(QLatin1Char(';'), 0, 0).toLongLong();
        if (codigo <= 0 || existentes.contains(codigo)) continue;
        existentes.insert(codigo);
        lista->Append();
        lista->SetValue(colunaFicha, cdsFicha->Value(m_campos.codigo));
        lista->SetValue(colunaCondicao, codigo);
        lista->SetValue(QStringLiteral("VIEW_DESCRICAO"), l.section(QLatin1Char(';'), 1));
        lista->Post();
    }
}

void TfrmFichaEsus::ExcluiLinhaLista(TClientDataSet* lista)
{
    if (!lista->Active() || lista->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Validação de exclusão"), QStringLiteral("Confirma a exclusão do registro?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // Deleting a list row has to mark the sheet as edited too. The row leaves the database with
    // the next save, and Cancel brings it back.
    EditaSeNecessario();
    lista->Delete();
}

QTableView* TfrmFichaEsus::GradeLista(TClientDataSet* lista, const QStringList& campos, const QStringList& titulos, QWidget* pai,
                                      const QString& nome)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setAccessibleName(nome);
    auto* modelo = new TDataSetModel(lista, grade);
    modelo->SetColumns(campos, titulos);
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, which creates the selection model. Grid rows count from 0 and
    // records from 1, so row 0 is record 1. The list follows the selection only at rest, as moving
    // it would end the edit of the row being filled.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [lista](const QModelIndex& i) {
        if (i.isValid() && lista->Active() && lista->State() == TDataSetState::dsBrowse) lista->SetRecNo(i.row() + 1);
    });
    return grade;
}

void TfrmFichaEsus::AbreListasFilhas()
{
    const QList<QPair<TClientDataSet*, QString>> listas = ListasFilhas();
    if (listas.isEmpty() || !cdsFicha->Active()) return;
    // A new sheet reads with -1, which brings no rows, because its provisional code could belong
    // to another station's sheet by now.
    const qint64 codigo = FichaNova() || cdsFicha->IsEmpty() ? -1 : cdsFicha->Value(m_campos.codigo).toLongLong();
    bool pendente = false;
    for (const auto& l : listas) pendente = pendente || (l.first->Active() && l.first->ChangeCount() > 0);
    // A new sheet whose lists are already open keeps them: reading again would throw away the rows
    // just added.
    if (codigo == -1 && FichaNova() && m_listasDe == -1) return;   // the new sheet's own rows
    // The same sheet is read again in one case, when a list still has changes but the sheet is no
    // longer in edit, so leftovers do not stay on screen.
    if (codigo == m_listasDe && !(pendente && !EmEdicao())) return;
    // One read transaction for the lists; each keeps its statement prepared.
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    for (const auto& l : listas) {
        l.first->SetConnection(&dmConexao->SQLConexao);
        l.first->KeepPrepared = true;
        l.first->CancelUpdates();
        l.first->Close();
        l.first->SetParams({codigo});
        l.first->OpenIn(*tr);
    }
    tr->commit();
    m_listasDe = codigo;
}

void TfrmFichaEsus::AbreLocaisAtendimento(QComboBox* combo, const QString& campo)
{
    // A stored place that is no longer offered is still shown on its sheet.
    const QVariant atual = cdsFicha->Active() ? cdsFicha->Value(campo) : QVariant();
    // Refilling the combo would emit index changes and could write a passing value to the sheet.
    const QSignalBlocker bloqueio(combo);
    // The list depends on the stored place, which may be one no longer offered, so it is reused
    // only for the same combo and the same value. Null is kept apart from code 0, as with the
    // professionals.
    if (combo == m_locaisCombo && m_locaisAtual.isNull() == atual.isNull()
        && (atual.isNull() || m_locaisAtual.toLongLong() == atual.toLongLong())) {
        combo->setCurrentIndex(atual.isNull() ? -1 : combo->findData(atual.toLongLong()));
        return;
    }
    m_locaisCombo = combo;
    m_locaisAtual = atual;
    combo->clear();
    for (const QVariantList& r : dmConexao->SQLConexao.select(
             QStringLiteral("select COD, DESCRICAO from LOCAL_ATENDIMENTO where (ATIVO = 'S' and coalesce(DISPONIVEL_MARCAD_CONS_ALIMENT, 'S') = 'S') "
                            "or COD = ? order by COD"),
             {atual.isNull() ? QVariant(qint64(-1)) : atual}))
        combo->addItem(r.value(1).toString().trimmed(), r.value(0).toLongLong());
    combo->setCurrentIndex(atual.isNull() ? -1 : combo->findData(atual.toLongLong()));
}

void TfrmFichaEsus::LimpaControleAtivo()
{
    // Losing the focus makes an edit box finish and write its text to the record. Unlike at the
    // start of SalvaPendencias, the focus is not given back.
    if (QWidget* f = focusWidget(); f && isAncestorOf(f)) f->clearFocus();
}

void TfrmFichaEsus::AdicionaPesquisaProfissional()
{
    spbtnPesqProfissional = botao<QToolButton>(this, "spbtnPesqProfissional", QStringLiteral("..."));
    spbtnPesqProfissional->setToolTip(QStringLiteral("Pesquisar Profissional"));
    spbtnPesqProfissional->setAccessibleName(QStringLiteral("Pesquisar Profissional"));
    // Column 4 is just outside the four columns montaTela fills, beside the CBO, so sheets that do
    // not call this method keep their layout.
    cabecalho->addWidget(spbtnPesqProfissional, 2, 4);
    connect(spbtnPesqProfissional, &QToolButton::clicked, this, &TfrmFichaEsus::PesquisaProfissional);
}

void TfrmFichaEsus::PesquisaProfissional()
{
    if (!cdsFicha->Active()) return;
    dblkcbbProfissional->setFocus(Qt::OtherFocusReason);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Profissional"), QStringLiteral("E"), 250);
    p->AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("ATIVIDADE"), QStringLiteral("Atividade"), QStringLiteral("E"), 250);
    QVariantList params{dmConexao->CodigoUnidade.toInt()};
    if (m_regras21) params << m_fichaEsus;
    const QVariant atual = cdsFicha->Value(m_campos.profissional);
    // Same order as in leProfissionais: unit, sheet name when the rule is on, stored professional.
    // The query repeats those question marks.
    params << (atual.isNull() ? QVariant(qint64(-1)) : atual);
    p->Parametros = params;
    const QString sql = QStringLiteral("select distinct f.COD, f.NOME, fe.CBO, a.NOME as ATIVIDADE from FUNCIONARIOS f join FUNCESP fe on "
                                       "fe.CODFUNC = f.COD left join ATIVIDADESP a on a.COD = fe.CODESP where (f.ATIVO = 'S' and "
                                       "fe.ATIVO = 'S' and fe.UNID = ?")
                        + FiltroCBO(QStringLiteral("fe.CBO")) + QStringLiteral(") or f.COD = ? order by 2, 4");
    p->ExecutaPesquisa(QStringLiteral("Profissional"), QStringLiteral("COD"), QStringLiteral("NOME"), sql, QString(), QString());
    const QString codigo = p->ChaveRetorno;
    if (codigo.isEmpty()) return;
    // The code does not settle the CBO, as one professional may be listed with several; it is read
    // from the row the search dataset stands on.
    const QString cbo =
        p->cdsPesqGen && p->cdsPesqGen->Active() ? p->cdsPesqGen->FieldByName(QStringLiteral("CBO"))->AsString().trimmed() : QString();
    EditaSeNecessario();
    cdsFicha->SetValue(m_campos.profissional, codigo.toLongLong());
    cdsFicha->SetValue(m_campos.cbo, cbo);
    // No forcing is needed: another professional makes the stored value differ and the list is
    // read again, while the same one with a new CBO only needs his other row selected.
    AbreProfissionais();
    AbreEquipes(true);
}
